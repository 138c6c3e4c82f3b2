#pragma once

// The giant's skinned model (gSkinModel), shared by every giant of an area.
// The first giant of an area loads it into the current process's pool and
// copies its mesh into mesh 0 of the enemies' mesh bank, which every giant's
// sprite draws; later giants of the area find both ready. Once the process
// whose pool holds the model has ended, the model is dropped unread, so the
// next area loads it anew.

// The five files, and the texture bank with the giant's skin.
constexpr const char* GIANT_MESH_FILE = "data/giant/giant00.mfu";
constexpr const char* GIANT_BONE_FILE = "data/giant/giant00.bfu";
constexpr const char* GIANT_TREE_FILE = "data/giant/giant00.tfu";
constexpr const char* GIANT_ATTACH_FILE = "data/giant/giant00.avbfu";
constexpr const char* GIANT_KEY_FILE = "data/giant/giant00.kfu";
constexpr const char* GIANT_SKIN_FILE = "data/mons00.bmp";
constexpr int GIANT_SKIN_BANK = 4;

// Loads the model and prepares the bank's mesh the first time in an area;
// true when both are ready (a file that does not load is the loader's report).
bool PrepareGiantModel();
// Poses the model at the phase (0 to 1 of its walk) into the bank's mesh;
// nothing when either is not ready.
void PoseGiantModel(float fPhase);
