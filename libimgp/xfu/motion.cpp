/*
 * Builds, checks, loads and saves a bone hierarchy and its key animation, held in blocks from the
 * current pool. A load fills a fresh object through the Read functions, and only a fully read one
 * is swapped into the caller's, so a failed load changes nothing there. Create sets the counts
 * that Release, Get and the writers go by, which lets a half-read object be released like a whole
 * one. Each Read and Write pair must keep the same field order, since the file carries no field
 * names or offsets.
 */
#include "libimgp/xfu/motion.h"

#include <utility>
#include <vector>

#include "libimgp/xfu/modelfile.h"

int MotionItem::Create(int32_t n)
{
	Release();
	pChildren = ModelNewArray<int32_t>(n);
	// A failed allocation leaves the count at 0, so a loop over the children never touches the
	// null pointer.
	nCount = pChildren ? n : 0;
	return pChildren != nullptr;
}

void MotionItem::Release()
{
	ModelFree(pChildren);
	pChildren = nullptr;
	nCount = 0;
}

int MotionTree::Create(int32_t n)
{
	pItems = ModelNewArray<MotionItem>(n);
	nNum_ = pItems ? n : 0;
	nTopItem = -1;
	return pItems != nullptr;
}

MotionItem* MotionTree::Get(int32_t no)
{
	return const_cast<MotionItem*>(static_cast<const MotionTree*>(this)->Get(no));
}

const MotionItem* MotionTree::Get(int32_t no) const
{
	GOS_ASSERT(no<nNum_);
	GOS_ASSERT(no >= 0);
	// The range is tested here as well as in the assertions, so an index outside gives null and
	// not a pointer past the block.
	return no >= 0 && no < nNum_ ? pItems + no : nullptr;
}

void MotionTree::Release()
{
	// The child blocks must go first: the items have no destructor that frees them, and the only
	// pointers to them vanish with the item array.
	for (int32_t i = 0; i < nNum_; ++i) pItems[i].Release();
	ModelDeleteArray(pItems, nNum_);
	pItems = nullptr;
	nNum_ = 0;
	nTopItem = -1;
}

void MotionTree::Swap(MotionTree& other)
{
	std::swap(pItems, other.pItems);
	std::swap(nNum_, other.nNum_);
	std::swap(nTopItem, other.nTopItem);
}

bool IsMotionTreeSound(const MotionTree& cTree, int32_t nBones)
{
	const int32_t nItems = cTree.GetNum();
	// Indexed both by child (below nBones) and by parent item (below nItems), hence the larger of
	// the two counts. -1 stands for no parent.
	std::vector<int32_t> parent((size_t)(nItems > nBones ? nItems : nBones), -1);
	for (int32_t j = 0; j < nItems; ++j) {
		const MotionItem& cItem = cTree.pItems[j];
		for (int32_t k = 0; k < cItem.nCount; ++k) {
			const int32_t c = cItem.pChildren[k];
			if (c < 0 || c >= nBones) return false;
			if (parent[c] != -1 && parent[c] != j) return false;
			parent[c] = j;
		}
	}
	// With one parent each, a cycle is an ancestor walk that meets itself; a
	// walk ends at a root or where an earlier, sound walk passed.
	std::vector<int32_t> walk(parent.size(), -1);
	for (int32_t i = 0; i < (int32_t)parent.size(); ++i) {
		int32_t a = i;
		// If items 0 and 1 list each other, walk 0 marks both, comes back to 0 and finds its own
		// mark: a cycle. In a chain 0, 1, 2, walk 1 stops at item 0 with the mark of walk 0, which
		// is sound. No entry is marked twice, so the cost stays linear.
		for (; a != -1 && walk[a] == -1; a = parent[a]) walk[a] = i;
		if (a != -1 && walk[a] == i) return false;
	}
	return true;
}

int KeyFile::Create(int32_t n)
{
	pTracks = ModelNewArray<KeyTrack>(n);
	nItemNum = pTracks ? n : 0;
	return pTracks != nullptr;
}

KeyTrack* KeyFile::GetTrack(int32_t no)
{
	return const_cast<KeyTrack*>(static_cast<const KeyFile*>(this)->GetTrack(no));
}

const KeyTrack* KeyFile::GetTrack(int32_t no) const
{
	GOS_ASSERT(no < nItemNum);
	GOS_ASSERT(no >= 0);
	return no >= 0 && no < nItemNum ? pTracks + no : nullptr;
}

void KeyFile::Release()
{
	// A track's destructor does not free its keys, so they are released before the array that
	// points to them.
	for (int32_t i = 0; i < nItemNum; ++i) pTracks[i].Release();
	ModelDeleteArray(pTracks, nItemNum);
	pTracks = nullptr;
	nItemNum = 0;
	nLength = 0;
}

void KeyFile::Swap(KeyFile& other)
{
	std::swap(nItemNum, other.nItemNum);
	std::swap(nLength, other.nLength);
	std::swap(pTracks, other.pTracks);
}

namespace {
// The least space an item or track takes in the file. Count holds the claimed number against it,
// so a damaged count fails before any memory is asked for.
constexpr size_t ITEM_BLOCK_MIN = 4;   // child count
constexpr size_t TRACK_BLOCK_MIN = 4;  // key count
// Ten 4-byte floats: the time and three vectors of three.
constexpr size_t KEY_FILE_SZ = 40;

bool ReadMotionTree(CModelIn* pIn, MotionTree* pTree)
{
	int32_t nItems;
	int32_t nTop;
	if (!pIn->Count(&nItems, ITEM_BLOCK_MIN) || !pTree->Create(nItems)) return false;
	// The result can go untested: after a failure the following reads fail too, so the next Count
	// or the closing Ok reports it.
	pIn->Int(&nTop);
	pTree->nTopItem = nTop;
	for (int32_t j = 0; j < nItems; ++j) {
		MotionItem& cItem = pTree->pItems[j];
		int32_t nChildren;
		// Leaving halfway is fine for Release, because items not reached yet still have a null
		// pointer and count 0.
		if (!pIn->Count(&nChildren, 4) || !cItem.Create(nChildren)) return false;
		for (int32_t k = 0; k < nChildren; ++k) pIn->Int(&cItem.pChildren[k]);
	}
	// The file names no bone count, so a child must be an item of this same tree.
	return pIn->Ok() && IsMotionTreeSound(*pTree, nItems);
}

void WriteMotionTree(CModelOut* pOut, const MotionTree& cTree)
{
	pOut->Int(cTree.GetNum());
	pOut->Int(cTree.nTopItem);
	for (int32_t j = 0; j < cTree.GetNum(); ++j) {
		const MotionItem& cItem = cTree.pItems[j];
		pOut->Int(cItem.nCount);
		for (int32_t k = 0; k < cItem.nCount; ++k) pOut->Int(cItem.pChildren[k]);
	}
}

bool ReadKeyFile(CModelIn* pIn, KeyFile* pKeys)
{
	int32_t nTracks;
	if (!pIn->Count(&nTracks, TRACK_BLOCK_MIN) || !pKeys->Create(nTracks)) return false;
	pIn->Int(&pKeys->nLength);
	for (int32_t i = 0; i < nTracks; ++i) {
		KeyTrack& cTrack = pKeys->pTracks[i];
		int32_t nKeys;
		if (!pIn->Count(&nKeys, KEY_FILE_SZ) || !cTrack.Create(nKeys)) return false;
		for (int32_t k = 0; k < nKeys; ++k) {
			// Never null here: Create has just set the count to nKeys.
			MotionKey& cKey = *cTrack.Get(k);
			pIn->Float(&cKey.time);
			pIn->Vector(&cKey.translation);
			pIn->Vector(&cKey.rotation);
			pIn->Vector(&cKey.scale);
		}
	}
	return pIn->Ok();
}

void WriteKeyFile(CModelOut* pOut, const KeyFile& cKeys)
{
	pOut->Int(cKeys.nItemNum);
	pOut->Int(cKeys.nLength);
	for (int32_t i = 0; i < cKeys.nItemNum; ++i) {
		const KeyTrack& cTrack = cKeys.pTracks[i];
		pOut->Int(cTrack.GetNum());
		for (int32_t k = 0; k < cTrack.GetNum(); ++k) {
			const MotionKey& cKey = *cTrack.Get(k);
			pOut->Float(cKey.time);
			pOut->Vector(cKey.translation);
			pOut->Vector(cKey.rotation);
			pOut->Vector(cKey.scale);
		}
	}
}

}

int LoadMotionTree(MotionTree* pTree, const char* pPath)
{
	// LoadModel calls the lambda only for a file that was read but rejected, to give back the
	// fresh items and their children.
	return LoadModel(pTree, pPath, "fp && \"LoadMotionTree erro\"", ReadMotionTree,
		[](MotionTree* p) { p->Release(); });
}

int SaveMotionTree(const MotionTree& cTree, const char* pPath)
{
	const int32_t nTopItem = cTree.nTopItem;
	const int32_t nItemNum = cTree.GetNum();
	// Tested before the file is touched. A tree just constructed has root 0 and 0 items and is
	// refused, while one made by Create(0) has root -1 and passes.
	if (!GOS_VERIFY(nTopItem<nItemNum)) return 0;
	return SaveModel(cTree, pPath, "fp && \"SaveMotionTree erro\"", WriteMotionTree);
}

int LoadKeyFile(KeyFile* pKeys, const char* pPath)
{
	return LoadModel(pKeys, pPath, "fp && \"LoadKeyFile error\"", ReadKeyFile, [](KeyFile* p) { p->Release(); });
}

int SaveKeyFile(const KeyFile& cKeys, const char* pPath)
{
	return SaveModel(cKeys, pPath, "fp && \"SaveKeyFile error\"", WriteKeyFile);
}
