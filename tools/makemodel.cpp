// Writes the model files of a readable model description.
//
//   makemodel DESCRIPTION OUT_BASE
//
// writes OUT_BASE.mfu and, when the description has bones, OUT_BASE.bfu,
// OUT_BASE.tfu, OUT_BASE.avbfu and OUT_BASE.kfu. One statement per line; "#"
// starts a comment. Numbers are decimal floats, colours 0xAARRGGBB.
//
//   length N                      key-time length of the motion
//   bone NAME PARENT x y z rx ry rz
//                                 rest pose relative to PARENT ("-" for the
//                                 one root), rotation in radians
//   key NAME time tx ty tz rx ry rz sx sy sz
//                                 a key of the bone's track, times ascending;
//                                 a track of several keys starts at time 0
//   mesh                          starts another mesh (the first starts by itself)
//   vertex x y z nx ny nz colour u v [BONE w [BONE w [BONE w]]]
//                                 a vertex; without a bone it follows none
//   face a b c                    vertex indices of the current mesh, in
//                                 clockwise order as seen from the front
//   box BONE x0 y0 z0 x1 y1 z1 n colour [u0 v0 u1 v1]
//                                 a box between two corners, each side n x n
//                                 quads facing out, following BONE ("-" for
//                                 none); every side wears the texels u0 v0 to
//                                 u1 v1 of the 256 x 256 texture, the whole of
//                                 it without them
//
// Only the first mesh is skinned: bones named by vertices of later meshes are
// not written.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "libimgp/xfu/skinmodel.h"
#include "system/gos.h"
#include "system/process.h"
#include "system/util/textcopy.h"

namespace {

constexpr float TEXTURE_TEXELS = 256;
constexpr float TEXTURE_SPAN = 0.99f;  // of the texture a side wears whole

struct Bone {
	std::string name;
	int nParent;
	Vec3 position, rotation;
	std::vector<int> children;
	std::vector<MotionKey> keys;
};

struct MeshText {
	std::vector<Vertex> vertices;
	std::vector<VertexAttach> attach;
	std::vector<uint16_t> indices;
};

struct Model {
	int32_t nLength = 0;
	std::vector<Bone> bones;
	std::map<std::string, int> boneIndex;
	std::vector<MeshText> meshes;
};

class CParseError {
public:
	explicit CParseError(const std::string& why) : why_(why) {}
	const std::string& Why() const { return why_; }

private:
	std::string why_;
};

template <class T>
T Next(std::istringstream& in, const char* pWhat)
{
	T v;
	if (!(in >> v)) throw CParseError(std::string("expected ") + pWhat);
	return v;
}

Vec3 NextVec(std::istringstream& in)
{
	const float x = Next<float>(in, "a number");
	const float y = Next<float>(in, "a number");
	return Vec3(x, y, Next<float>(in, "a number"));
}

uint32_t NextColour(std::istringstream& in)
{
	const std::string text = Next<std::string>(in, "a colour");
	size_t nUsed = 0;
	unsigned long n = 0;
	try {
		n = std::stoul(text, &nUsed, 16);
	} catch (...) {
		nUsed = 0;
	}
	if (nUsed != text.size() || n > 0xFFFFFFFFul) throw CParseError("bad colour " + text);
	return (uint32_t)n;
}

int FindBone(const Model& model, const std::string& name)
{
	const auto it = model.boneIndex.find(name);
	if (it == model.boneIndex.end()) throw CParseError("unknown bone " + name);
	return it->second;
}

MeshText& CurrentMesh(Model* pModel)
{
	if (pModel->meshes.empty()) pModel->meshes.emplace_back();
	return pModel->meshes.back();
}

VertexAttach NoBone()
{
	VertexAttach a;
	a.spare = 0;
	a.weight[0] = std::numeric_limits<float>::quiet_NaN();
	return a;
}

void AddVertex(Model* pModel, const Vertex& v, const VertexAttach& a)
{
	MeshText& mesh = CurrentMesh(pModel);
	if (mesh.vertices.size() > UINT16_MAX) throw CParseError("more than 65536 vertices in one mesh");
	mesh.vertices.push_back(v);
	mesh.attach.push_back(a);
}

void ParseVertex(std::istringstream& in, Model* pModel)
{
	Vertex v;
	const Vec3 p = NextVec(in), n = NextVec(in);
	v.x = p.x, v.y = p.y, v.z = p.z;
	v.nx = n.x, v.ny = n.y, v.nz = n.z;
	v.colour = NextColour(in);
	v.u = Next<float>(in, "u");
	v.v = Next<float>(in, "v");
	VertexAttach a = NoBone();
	std::string name;
	for (int b = 0; in >> name; ++b) {
		if (b == 3) throw CParseError("a vertex follows at most three bones");
		a.bone[b] = (uint8_t)FindBone(*pModel, name);
		a.weight[b] = Next<float>(in, "a weight");
	}
	AddVertex(pModel, v, a);
}

void ParseFace(std::istringstream& in, Model* pModel)
{
	MeshText& mesh = CurrentMesh(pModel);
	for (int k = 0; k < 3; ++k) {
		const long n = Next<long>(in, "a vertex index");
		if (n < 0 || n >= (long)mesh.vertices.size()) throw CParseError("vertex index out of range");
		mesh.indices.push_back((uint16_t)n);
	}
}

// Texture coordinates of a side, 0 to 1 over the texture.
struct TexRect {
	float u0, v0, u1, v1;
};

// One side of a box: an n x n grid spanned by a and b from its corner, with
// a x b pointing out.
void AddSide(Model* pModel, const VertexAttach& a, uint32_t nColour, const TexRect& tex, const Vec3& corner,
	const Vec3& u, const Vec3& v, int n)
{
	const Vec3 normal(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
	const float fLen = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
	const size_t nFirst = CurrentMesh(pModel).vertices.size();
	for (int j = 0; j <= n; ++j) {
		for (int i = 0; i <= n; ++i) {
			const float s = (float)i / n, t = (float)j / n;
			const Vertex vertex{corner.x + s * u.x + t * v.x, corner.y + s * u.y + t * v.y, corner.z + s * u.z + t * v.z,
				normal.x / fLen, normal.y / fLen, normal.z / fLen, nColour, tex.u0 + s * (tex.u1 - tex.u0),
				tex.v0 + t * (tex.v1 - tex.v0)};
			AddVertex(pModel, vertex, a);
		}
	}
	std::vector<uint16_t>& indices = CurrentMesh(pModel).indices;
	for (int j = 0; j < n; ++j) {
		for (int i = 0; i < n; ++i) {
			const uint16_t p00 = (uint16_t)(nFirst + j * (n + 1) + i), p10 = p00 + 1;
			const uint16_t p01 = (uint16_t)(p00 + n + 1), p11 = p01 + 1;
			indices.insert(indices.end(), {p00, p10, p11, p00, p11, p01});
		}
	}
}

// Texels of the 256 x 256 texture, or the whole of it when the line ends;
// the texel grid's far edge is left out, so that coordinates stay inside
// the bank.
TexRect ParseTexRect(std::istringstream& in)
{
	std::string first;
	if (!(in >> first)) return TexRect{0, 0, TEXTURE_SPAN, TEXTURE_SPAN};
	std::istringstream firstIn(first);
	float f[4] = {Next<float>(firstIn, "a texel")};
	if (!(firstIn >> std::ws).eof()) throw CParseError("bad texel " + first);
	for (int i = 1; i < 4; ++i) f[i] = Next<float>(in, "a texel");
	for (float x : f)
		if (!(x >= 0 && x <= TEXTURE_TEXELS)) throw CParseError("texels must lie in 0 to 256");
	const float fScale = TEXTURE_SPAN / TEXTURE_TEXELS;
	return TexRect{f[0] * fScale, f[1] * fScale, f[2] * fScale, f[3] * fScale};
}

void ParseBox(std::istringstream& in, Model* pModel)
{
	const std::string bone = Next<std::string>(in, "a bone");
	VertexAttach a = NoBone();
	if (bone != "-") {
		a.bone[0] = a.bone[1] = a.bone[2] = (uint8_t)FindBone(*pModel, bone);
		a.weight[0] = 1;
	}
	const Vec3 lo = NextVec(in), hi = NextVec(in);
	const int n = Next<int>(in, "the divisions");
	if (n < 1 || n > 32) throw CParseError("divisions must be 1 to 32");
	const uint32_t nColour = NextColour(in);
	const TexRect tex = ParseTexRect(in);
	const Vec3 dx(hi.x - lo.x, 0, 0), dy(0, hi.y - lo.y, 0), dz(0, 0, hi.z - lo.z);
	AddSide(pModel, a, nColour, tex, Vec3(lo.x, lo.y, lo.z), dy, dx, n);  // front, toward -z
	AddSide(pModel, a, nColour, tex, Vec3(lo.x, lo.y, hi.z), dx, dy, n);  // back, toward +z
	AddSide(pModel, a, nColour, tex, Vec3(lo.x, lo.y, lo.z), dz, dy, n);  // toward -x
	AddSide(pModel, a, nColour, tex, Vec3(hi.x, lo.y, lo.z), dy, dz, n);  // toward +x
	AddSide(pModel, a, nColour, tex, Vec3(lo.x, lo.y, lo.z), dx, dz, n);  // toward -y
	AddSide(pModel, a, nColour, tex, Vec3(lo.x, hi.y, lo.z), dz, dx, n);  // toward +y
}

void ParseBone(std::istringstream& in, Model* pModel)
{
	Bone bone;
	bone.name = Next<std::string>(in, "a bone name");
	if (bone.name.size() >= BONE_NAME_SZ) throw CParseError("bone name longer than 25 characters");
	if (pModel->boneIndex.count(bone.name)) throw CParseError("bone " + bone.name + " named twice");
	const std::string parent = Next<std::string>(in, "a parent");
	bone.nParent = parent == "-" ? -1 : FindBone(*pModel, parent);
	bone.position = NextVec(in);
	bone.rotation = NextVec(in);
	const int nIndex = (int)pModel->bones.size();
	if (nIndex == SKELETON_BONE_MAX) throw CParseError("too many bones");
	if (bone.nParent >= 0) pModel->bones[bone.nParent].children.push_back(nIndex);
	pModel->boneIndex[bone.name] = nIndex;
	pModel->bones.push_back(bone);
}

void ParseKey(std::istringstream& in, Model* pModel)
{
	Bone& bone = pModel->bones[FindBone(*pModel, Next<std::string>(in, "a bone"))];
	MotionKey key;
	key.time = Next<float>(in, "a time");
	key.translation = NextVec(in);
	key.rotation = NextVec(in);
	key.scale = NextVec(in);
	if (!bone.keys.empty() && !(key.time > bone.keys.back().time)) throw CParseError("key times must ascend");
	bone.keys.push_back(key);
}

void ParseLine(const std::string& line, Model* pModel)
{
	std::istringstream in(line.substr(0, line.find('#')));
	std::string word;
	if (!(in >> word)) return;
	if (word == "length")
		pModel->nLength = Next<int32_t>(in, "a length");
	else if (word == "bone")
		ParseBone(in, pModel);
	else if (word == "key")
		ParseKey(in, pModel);
	else if (word == "mesh")
		pModel->meshes.emplace_back();
	else if (word == "vertex")
		ParseVertex(in, pModel);
	else if (word == "face")
		ParseFace(in, pModel);
	else if (word == "box")
		ParseBox(in, pModel);
	else
		throw CParseError("unknown statement " + word);
	if (in >> word) throw CParseError("unexpected " + word);
}

bool WriteMeshes(const Model& model, const std::string& base)
{
	MeshSet cSet;
	if (!cSet.Create((int32_t)model.meshes.size())) return false;
	for (size_t i = 0; i < model.meshes.size(); ++i) {
		const MeshText& text = model.meshes[i];
		Mesh& cMesh = *cSet.Get((int32_t)i);
		if (!cMesh.Create((int32_t)text.vertices.size(), (int32_t)(text.indices.size() / 3))) return false;
		std::copy(text.vertices.begin(), text.vertices.end(), cMesh.pVertices);
		std::copy(text.indices.begin(), text.indices.end(), cMesh.pIndices);
	}
	return SaveMeshFile(cSet, (base + ".mfu").c_str());
}

bool WriteSkin(const Model& model, const std::string& base)
{
	const int32_t nBones = (int32_t)model.bones.size();
	BoneDataSet cBones;
	MotionTree cTree;
	KeyFile cKeys;
	AttachVtoB cAttach;
	const std::vector<VertexAttach>& attach = model.meshes[0].attach;
	if (!cBones.Create(nBones) || !cTree.Create(nBones) || !cKeys.Create(nBones) ||
		!cAttach.Create((int32_t)attach.size()))
		return false;
	cKeys.nLength = model.nLength;
	for (int32_t i = 0; i < nBones; ++i) {
		const Bone& bone = model.bones[i];
		BoneData& d = *cBones.Get(i);
		std::fill(std::begin(d.name), std::end(d.name), '\0');
		CopyText(d.name, sizeof(d.name), bone.name.c_str());
		d.position = bone.position;
		d.rotation = bone.rotation;
		d.value = 1.0f;
		if (bone.nParent < 0) cTree.nTopItem = i;
		MotionItem& cItem = *cTree.Get(i);
		if (!cItem.Create((int32_t)bone.children.size())) return false;
		std::copy(bone.children.begin(), bone.children.end(), cItem.pChildren);
		KeyTrack& cTrack = *cKeys.GetTrack(i);
		if (!cTrack.Create((int32_t)bone.keys.size())) return false;
		std::copy(bone.keys.begin(), bone.keys.end(), cTrack.Get(0));
	}
	std::copy(attach.begin(), attach.end(), cAttach.Get(0));
	return SaveBoneDataSet(cBones, (base + ".bfu").c_str()) && SaveMotionTree(cTree, (base + ".tfu").c_str()) &&
		SaveAttachVtoB(cAttach, (base + ".avbfu").c_str()) && SaveKeyFile(cKeys, (base + ".kfu").c_str());
}

void CheckSkin(const Model& model)
{
	int nRoots = 0;
	for (const Bone& bone : model.bones) {
		nRoots += bone.nParent < 0;
		if (bone.keys.empty()) throw CParseError("bone " + bone.name + " has no key");
		// Sampling needs a pair of keys round every time from 0 on.
		if (bone.keys.size() > 1 && bone.keys.front().time > 0)
			throw CParseError("bone " + bone.name + "'s first key comes after time 0");
	}
	if (nRoots != 1) throw CParseError("a skeleton has exactly one root bone");
	if (model.meshes.empty() || model.meshes[0].vertices.empty()) throw CParseError("bones need a first mesh with vertices");
}

int Fail(const std::string& why)
{
	std::fprintf(stderr, "makemodel: %s\n", why.c_str());
	return 1;
}

// The records are built in a pool of their own, as the engine builds them.
alignas(MEM_UNIT_SZ) uint8_t gArena[64u << 20];
CProcess gTool;

}  // namespace

int main(int argc, char** argv)
{
	if (argc != 3) return Fail("usage: makemodel DESCRIPTION OUT_BASE");
	std::ifstream in(argv[1]);
	if (!in) return Fail(std::string("cannot read ") + argv[1]);
	Model model;
	std::string line;
	int nLine = 0;
	try {
		while (std::getline(in, line)) {
			++nLine;
			ParseLine(line, &model);
		}
		nLine = 0;
		if (!model.bones.empty()) CheckSkin(model);
	} catch (const CParseError& e) {
		return Fail(std::string(argv[1]) + (nLine ? ":" + std::to_string(nLine) : "") + ": " + e.Why());
	}
	gTool.cMcb.Init(gArena, gArena + sizeof(gArena), 1, 2, 3, 4);
	GOS.SetContext(&gTool);
	const std::string base = argv[2];
	if (!WriteMeshes(model, base)) return Fail("cannot write " + base + ".mfu");
	if (!model.bones.empty() && !WriteSkin(model, base)) return Fail("cannot write the skin files of " + base);
	return 0;
}
