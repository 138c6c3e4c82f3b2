/*
 * Reads and writes material sets as a count followed by fixed-size records. Loading goes through
 * LoadModel, so the caller's set changes only when the whole file was good. ReadMaterial and
 * WriteMaterialSet must list the fields in the same order.
 */
#include "libimgp/xfu/xmaterial.h"

#include "libimgp/xfu/modelfile.h"

namespace {
// The last field fills bytes 244 to 247, right after the second gap.
constexpr size_t MATERIAL_FILE_SZ = 248;
constexpr size_t MATERIAL_HEAD_GAP = 4;  // bytes 0-3 hold no data
constexpr size_t MATERIAL_TEXT_GAP = 3;  // nor do bytes 241-243

bool ReadMaterial(CModelIn* pIn, CMaterial* p)
{
	pIn->Skip(MATERIAL_HEAD_GAP);
	for (MaterialColour& c : p->colour)
		for (float* pf : {&c.r, &c.g, &c.b, &c.a}) pIn->Float(pf);
	pIn->Uint(&p->nValue0);
	pIn->Int(&p->nFirstVertex);
	pIn->Int(&p->nVertexNum);
	pIn->Uint(&p->nValue1);
	pIn->Uint(&p->nValue2);
	pIn->Bytes(p->name, MATERIAL_NAME_SZ);
	pIn->Bytes(p->text, MATERIAL_TEXT_SZ);
	// The file may fill the whole array, so the end is forced here.
	p->name[MATERIAL_NAME_SZ - 1] = '\0';
	p->text[MATERIAL_TEXT_SZ - 1] = '\0';
	pIn->Skip(MATERIAL_TEXT_GAP);
	// This result speaks for the whole record, because a read after a failed one fails too.
	return pIn->Uint(&p->nValue3);
}

bool ReadMaterialSet(CModelIn* pIn, MaterialSet* pSet)
{
	int32_t nItemNum;
	if (!pIn->Count(&nItemNum, MATERIAL_FILE_SZ)) return false;
	// A set without materials is refused, even if the file is otherwise whole.
	if (!GOS_VERIFY(nItemNum) || !pSet->Create(nItemNum)) return false;
	for (int32_t i = 0; i < nItemNum; ++i) {
		CMaterial cRead;
		if (!ReadMaterial(pIn, &cRead)) return false;
		*pSet->Get(i) = cRead;
	}
	return true;
}

void WriteMaterialSet(CModelOut* pOut, const MaterialSet& cSet)
{
	// Serves both gaps, so it must be as long as the larger. Bytes a loaded file had there are not
	// kept.
	const uint8_t zeros[MATERIAL_HEAD_GAP] = {};
	pOut->Int(cSet.GetNum());
	for (int32_t i = 0; i < cSet.GetNum(); ++i) {
		const CMaterial& m = *cSet.Get(i);
		pOut->Bytes(zeros, MATERIAL_HEAD_GAP);
		for (const MaterialColour& c : m.colour)
			for (float f : {c.r, c.g, c.b, c.a}) pOut->Float(f);
		pOut->Uint(m.nValue0);
		pOut->Int(m.nFirstVertex);
		pOut->Int(m.nVertexNum);
		pOut->Uint(m.nValue1);
		pOut->Uint(m.nValue2);
		pOut->Bytes(m.name, MATERIAL_NAME_SZ);
		pOut->Bytes(m.text, MATERIAL_TEXT_SZ);
		pOut->Bytes(zeros, MATERIAL_TEXT_GAP);
		pOut->Uint(m.nValue3);
	}
}
}

CMaterial::CMaterial() : nValue0(0), nFirstVertex(0), nVertexNum(0), nValue1(0), nValue2(0), nValue3(0)
{
	name[0] = '\0';
	text[0] = '\0';
}

int LoadMaterialSet(MaterialSet* pSet, const char* pPath)
{
	return LoadModel(pSet, pPath, "fp && \"Load MaterialSet erro\"", ReadMaterialSet,
		[](MaterialSet* p) { p->Release(); });
}

int SaveMaterialSet(const MaterialSet& cSet, const char* pPath)
{
	return SaveModel(cSet, pPath, "fp && \"MaterialSet Save erro\"", WriteMaterialSet);
}
