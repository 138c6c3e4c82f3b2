#pragma once

#include <fluidsynth.h>

// The FluidSynth functions the synthesizer calls.
#define FLUID_FUNCTIONS(F)                                                                                      \
	F(fluid_set_log_function)                                                                                   \
	F(new_fluid_settings) F(delete_fluid_settings) F(fluid_settings_setint) F(fluid_settings_setnum)           \
	F(new_fluid_synth) F(delete_fluid_synth) F(fluid_synth_sfload) F(fluid_synth_write_float)                  \
	F(fluid_synth_all_sounds_off) F(new_fluid_player) F(delete_fluid_player) F(fluid_player_add_mem)           \
	F(fluid_player_set_loop) F(fluid_player_play) F(fluid_player_stop) F(fluid_player_get_status)              \
	F(fluid_player_get_total_ticks) F(fluid_synth_get_active_voice_count)

// FluidSynth's functions, taken from its library when music is first made:
// linked at the start, it and the libraries it pulls in would cost the start
// of the game some forty percent of its dynamic linking.
struct FluidLib {
#define FLUID_MEMBER(name) decltype(&::name) name;
	FLUID_FUNCTIONS(FLUID_MEMBER)
#undef FLUID_MEMBER
};

// Loads the library once, on the first call; null when it or one of the
// functions is missing.
const FluidLib* LoadFluidLib();
