/*
 * Runs single script lines through the engine and checks both the line's result and the effect on
 * sound, music, texture and mesh banks, input maps and process pauses. A result of 0 marks a line
 * that was refused, with an unknown form or control; an out-of-range bank or button or an unknown
 * process still gives 1 and shows, if at all, as a captured assertion. Much of the state touched
 * is global, so the fixture puts audio and input maps back after each test. The last test drives a
 * pause from inside a running task instead of from the test body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libimgp/image.h"
#include "platform/audio.h"
#include "platform/synth.h"
#include "platform/keystate.h"
#include "platform/synth.h"
#include "system/control/controlid.h"
#include "system/control/ctldevjoystick.h"
#include "system/control/ctldevkeybord.h"
#include "system/goscmd.h"
#include "system/meshbank.h"
#include "system/sound/bgm.h"
#include "system/sound/dsound.h"
#include "system/texturebank.h"
#include "tests/fixtures/assertcapture.h"
#include "tests/fixtures/audiofiles.h"
#include "tests/fixtures/bmpfile.h"
#include "tests/fixtures/kerneltest.h"
#include "tests/fixtures/modelfiles.h"
#include "tests/fixtures/scratchdir.h"
#include "tests/fixtures/scriptfixture.h"

namespace {

constexpr int SLOT = 41;

// "@GOS" and "@P_" lines run by the synchronous engine, as a stage or the start-up script runs them.
class GosCmdTest : public KernelTest {
protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		// With audio held, the tests move playback on themselves through Mix. Taking the log here
		// drops earlier events, so a later read sees only this test's.
		PlatformAudioHold(true);
		PlatformAudioTakeLog();
	}
	void TearDown() override
	{
		// The sound slot, the music and both input maps outlive the fixture, so they are put back
		// here before the kernel goes down; otherwise a binding made by one test would reach the
		// next.
		gDSound.Unload(SLOT);
		gBgm.Stop();
		PlatformAudioHold(false);
		CCtlDevKeybord::ResetKeyMap();
		CCtlDevJoystick::ResetButtonMap();
		KernelTest::TearDown();
	}
	int Run(const std::string& line) { return RunScriptLine(pBuff_, line); }
	std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
	{
		return dir_.Write(name, std::string(bytes.begin(), bytes.end()));
	}
	// Mixes the music and sounds on for nMs milliseconds.
	static void Mix(int nMs)
	{
		// The buffer holds two samples for each frame, while PlatformAudioMix is given the frame
		// count, half the vector's size.
		std::vector<int16_t> pcm(AUDIO_RATE / 1000 * nMs * 2);
		PlatformAudioMix(pcm.data(), AUDIO_RATE / 1000 * nMs);
	}

	CScratchDir dir_{"goscmd"};
	CDebugCapture debug_;
	CAssertCapture asserts_;
	std::unique_ptr<ScrTextBuff> pBuff_;
};

TEST_F(GosCmdTest, SoundSlotsLoadPlayLoopAndStop)
{
	const std::string wav = dir_.Write("tone.wav", SineWave(1, 22050, 16, 440, 440, 0.5));
	EXPECT_EQ(Run("@GOS SOUND LOAD 41 " + wav), 1);
	EXPECT_EQ(Run("@GOS SOUND PLAY 41"), 1);
	EXPECT_TRUE(gDSound.IsPlaying(SLOT));
	EXPECT_EQ(Run("@GOS SOUND STOP 41"), 1);
	EXPECT_FALSE(gDSound.IsPlaying(SLOT));
	EXPECT_EQ(Run("@GOS SOUND PLAY 41 LOOP"), 1);
	EXPECT_EQ(Run("@GOS SOUND PLAY 41"), 1);  // the loop flag stays
	std::vector<bool> loops;
	// Three PLAY lines ran, and the log must show them as not looped, looped, looped: the last had
	// no LOOP word but kept the flag set by the one before.
	for (const PlatformVoiceEvent& e : PlatformAudioTakeLog())
		if (e.nVoice == SLOT && e.bPlay) loops.push_back(e.bLoop);
	EXPECT_EQ(loops, (std::vector<bool>{false, true, true}));
	EXPECT_EQ(debug_.Text(), "");
}

TEST_F(GosCmdTest, MusicLoadsAndPlaysLoopedUnlessOnce)
{
	const std::string midi = dir_.Write("one.mid", OneNoteMidi());
	EXPECT_EQ(Run("@GOS MUSIC LOAD " + midi), 1);
	// Whether a soundfont exists is asked only after this wait, since the playing checks below
	// depend on the answer.
	PlatformSynthWaitForSoundFonts();
	EXPECT_TRUE(gBgm.IsName(midi.c_str()));
	if (!PlatformSynthHasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont";
	const struct {
		const char* pLine;
		bool bPlaysOn;  // after four seconds, well past the piece's end
	} cases[] = {{"@GOS MUSIC PLAY", true}, {"@GOS MUSIC PLAY AGAIN", true}, {"@GOS MUSIC PLAY ONCE", false}};
	for (const auto& c : cases) {
		EXPECT_EQ(Run(c.pLine), 1) << c.pLine;
		EXPECT_TRUE(gBgm.IsPlaying()) << c.pLine;
		// Playing on past the end of the piece is what tells a loop from a single play. AGAIN is
		// not ONCE, so it loops like the bare form.
		Mix(4000);
		EXPECT_EQ(gBgm.IsPlaying(), c.bPlaysOn) << c.pLine;
	}
	// The ONCE case left the music ended, so it is started again to give STOP something to stop.
	EXPECT_EQ(Run("@GOS MUSIC PLAY"), 1);
	EXPECT_EQ(Run("@GOS MUSIC STOP"), 1);
	EXPECT_FALSE(gBgm.IsPlaying());
}

TEST_F(GosCmdTest, TextureBanksLoadAndBanksOutOfRangeAreIgnored)
{
	const std::string bmp = Write("red.bmp", MakeBmp(2, 2, 24, [](int, int) { return 0xFF0000u; }));
	const std::string bmp8 = Write("idx.bmp", MakeBmp(2, 2, 8, [](int, int) { return 5u; }));
	EXPECT_EQ(Run("@GOS TEXTURE LOAD 3 " + bmp), 1);
	EXPECT_EQ(reinterpret_cast<uint32_t*>(GetTexture(3)->GetLine(200))[100], 0xFF0000u);
	EXPECT_EQ(Run("@GOS TEXTURE8 LOAD 4 " + bmp8), 1);
	EXPECT_EQ(GetTexture8(4)->GetLine(9)[9], 5);
	// Entry 5 of the palette came along with the indices: its bytes are 5, 10 and 15.
	EXPECT_EQ(GetPalette8(4)[5], 0x050A0Fu);
	// Bank 0 is sampled first because a bad index that fell back to it would overwrite it. Banks
	// 10 and 5 are out of range for the two kinds, yet both lines return 1 without an assertion or
	// a message.
	const uint32_t nBank0 = reinterpret_cast<uint32_t*>(GetTexture(0)->GetLine(0))[0];
	const uint8_t nBank8 = GetTexture8(0)->GetLine(0)[0];
	EXPECT_EQ(Run("@GOS TEXTURE LOAD 10 " + bmp), 1);
	EXPECT_EQ(Run("@GOS TEXTURE8 LOAD 5 " + bmp8), 1);
	EXPECT_EQ(reinterpret_cast<uint32_t*>(GetTexture(0)->GetLine(0))[0], nBank0);
	EXPECT_EQ(GetTexture8(0)->GetLine(0)[0], nBank8);
	EXPECT_EQ(debug_.Text(), "");
	EXPECT_EQ(asserts_.Count(), 0u);
}

TEST_F(GosCmdTest, MeshBanksLoadIntoGlobalsPoolFromAnyScript)
{
	ASSERT_TRUE(MakeModelFrom(ModelSource("figure.txt"), "figure"));
	Start("P_AREA", &Idle);
	GosUpdate();
	{
		// The line runs with P_AREA as the current process, yet the vertices must land in the
		// global process's pool, so the mesh does not hang on the life of the process that loaded
		// it.
		CContextScope scope(Find("P_AREA"));
		EXPECT_EQ(Run("@GOS MESH LOAD 2 figure.mfu"), 1);
	}
	ASSERT_EQ(GetMeshBankCount(2), 1);
	EXPECT_TRUE(GosGetGlobal()->cMcb.Contains(GetMeshBankMesh(2, 0)->pVertices));
	// Bank 8 is past the end: the load asserts, but the line itself still counts as done.
	EXPECT_EQ(Run("@GOS MESH LOAD 8 figure.mfu"), 1);
	EXPECT_EQ(asserts_.Exprs(), std::vector<std::string>{"nBank<MESH_BANK_MAX"});
}

TEST_F(GosCmdTest, InputMapBindsByNameAndAnUnknownControlFailsTheLine)
{
	// The rows build on each other: each gives the key of control A and the bits of button 3 as
	// they stand after all lines so far. After row one binds space to A, for instance, the refused
	// "Q Start" must leave space there, and only the last row changes it to Q. Control names are
	// case-sensitive, and a missing one fails like an unknown one.
	const struct {
		const char* pLine;
		int nResult;
		uint8_t nKeyOfA;
		uint32_t nButton3;
		const char* pReport;
	} cases[] = {
		{"@GOS INPUTMAP KEYBORD space A", 1, VKEY_SPACE, CTLBIT_B, nullptr},
		{"@GOS INPUTMAP JOYSTICK 3 START", 1, VKEY_SPACE, CTLBIT_START, nullptr},
		{"@GOS INPUTMAP KEYBORD Q Start", 0, VKEY_SPACE, CTLBIT_START, "id >=0 && id<CTLID_MAX"},
		{"@GOS INPUTMAP JOYSTICK 3 start", 0, VKEY_SPACE, CTLBIT_START, "id >=0 && id<CTLID_MAX"},
		{"@GOS INPUTMAP JOYSTICK 3", 0, VKEY_SPACE, CTLBIT_START, "id >=0 && id<CTLID_MAX"},
		{"@GOS INPUTMAP JOYSTICK 11 A", 1, VKEY_SPACE, CTLBIT_START, "btn>=0 && btn<JOYSTICK_BUTTON_MAX"},
		{"@GOS INPUTMAP KEYBORD Q A", 1, 'Q', CTLBIT_START, nullptr},
	};
	// The first row expects button 3 untouched, which holds only if it starts out as B.
	ASSERT_EQ(CCtlDevJoystick::GetButtonMap(3), CTLBIT_B);
	for (const auto& c : cases) {
		// A snapshot before each line shows that no control other than A changes its key.
		uint8_t keysBefore[CTLID_MAX];
		CCtlDevKeybord::GetKeyMapAll(keysBefore);
		asserts_.Clear();
		EXPECT_EQ(Run(c.pLine), c.nResult) << c.pLine;
		EXPECT_EQ(CCtlDevKeybord::GetKeyMap(CTLID_A), c.nKeyOfA) << c.pLine;
		EXPECT_EQ(CCtlDevJoystick::GetButtonMap(3), c.nButton3) << c.pLine;
		for (int id = 0; id < CTLID_MAX; ++id) {
			if (id == CTLID_A) continue;
			EXPECT_EQ(CCtlDevKeybord::GetKeyMap(id), keysBefore[id]) << c.pLine << " " << id;
		}
		EXPECT_EQ(asserts_.Exprs(), c.pReport ? std::vector<std::string>{c.pReport} : std::vector<std::string>{})
			<< c.pLine;
	}
}

TEST_F(GosCmdTest, FormsItDoesNotKnowAreSyntaxErrors)
{
	// Each line is wrong in one place: a missing or unknown word, LOAD2 for LOAD, KEYBOARD for
	// KEYBORD, or a process command that is neither pause nor resume.
	for (const char* pLine : {"@GOS", "@GOS MUSIC", "@GOS MUSIC PAUSE", "@GOS SOUND LOAD2 1 x.wav", "@GOS TEXTURE SAVE 1 x",
			 "@GOS FONT LOAD 1 x", "@GOS INPUTMAP KEYBOARD space A", "@P_STOP P_AREA", "@P_ P_AREA"}) {
		debug_.Clear();
		EXPECT_EQ(Run(pLine), 0) << pLine;
		EXPECT_NE(debug_.Text().find("/test.txt(2) : "), std::string::npos) << pLine;
	}
	EXPECT_EQ(Run("@GOX MUSIC STOP"), 1);  // three characters pick the command
}

TEST_F(GosCmdTest, OnlyItsTwoCommandPrefixesAreAnswered)
{
	CmdDat cmd{};
	// The shortest accepted words show how much is compared: "@GO" is enough but "@G" is not, and
	// "@P_" needs its underscore, so "@PLAYER" finds no command.
	const struct {
		const char* pWord;
		bool bGos;
		bool bProcess;
	} cases[] = {{"@GOS", true, false}, {"@GO", true, false}, {"@P_PAUSE", false, true}, {"@P_", false, true},
		{"@G", false, false}, {"@PLAYER", false, false}, {"@MONS", false, false}};
	for (const auto& c : cases) {
		std::snprintf(cmd.szToken0, sizeof(cmd.szToken0), "%s", c.pWord);
		CExecCmdPrm prm{};
		prm.CmdDat = cmd;
		CSectionCmd* pCmd = GosFindCmd(&cmd);
		EXPECT_EQ(pCmd != nullptr, c.bGos || c.bProcess) << c.pWord;
		if (!pCmd) continue;
		EXPECT_EQ(pCmd->Match(&prm), pCmd) << c.pWord;
		EXPECT_EQ(pCmd->Wait(), 0) << c.pWord;
		// A command must also turn down the other command's word, so that a found command is not
		// matched to a foreign line.
		CmdDat other{};
		std::snprintf(other.szToken0, sizeof(other.szToken0), "%s", c.bGos ? "@P_PAUSE" : "@GOS");
		prm.CmdDat = other;
		EXPECT_EQ(pCmd->Match(&prm), nullptr) << c.pWord;
	}
}

TEST_F(GosCmdTest, ProcessesArePausedAndResumedByName)
{
	Start("P_MONS", &Idle);
	GosUpdate();
	EXPECT_EQ(Run("@P_PAUSE P_MONS"), 1);
	EXPECT_TRUE(Find("P_MONS")->IsPaused());
	EXPECT_EQ(Run("@P_RESUME P_MONS"), 1);
	EXPECT_FALSE(Find("P_MONS")->IsPaused());
	// A script's resume ends an event's pause too: a label resumes what its event paused.
	PauseProcess("P_MONS", PAUSE_EVENT);
	// Two pause reasons are now held at once, and the single resume below must clear both.
	PauseProcess("P_MONS", PAUSE_POTION);
	EXPECT_EQ(Run("@P_RESUME P_MONS"), 1);
	EXPECT_FALSE(Find("P_MONS")->IsPaused());
	// Resuming an unknown process passes silently, while pausing one asserts; both lines return 1.
	// GLOBAL is found but stays running.
	EXPECT_EQ(Run("@P_RESUME NOBODY"), 1);
	EXPECT_EQ(asserts_.Count(), 0u);
	EXPECT_EQ(Run("@P_PAUSE NOBODY"), 1);
	EXPECT_EQ(asserts_.Exprs(), std::vector<std::string>{"0"});
	EXPECT_EQ(Run("@P_PAUSE GLOBAL"), 1);
	EXPECT_FALSE(GosGetGlobal()->IsPaused());
}

// P_AREA's older task runs a script that pauses P_AREA; the task after it in
// the same level pass must not run.
std::unique_ptr<ScrTextBuff> gpPauseBuff;

void LogAfter(TCB*)
{
	KernelTest::Log() += "after ";
}

void PauseOwnProcess(TCB*)
{
	// The log entry comes before the pause, so it shows that this task ran even though its process
	// stops right after.
	KernelTest::Log() += "pause ";
	RunScriptLine(gpPauseBuff, "@P_PAUSE P_AREA");
}

void StartPausingArea(TCB* pTcb)
{
	CreateTask(&LogAfter, 4);
	CreateTask(&PauseOwnProcess, 4);  // newer: runs first
	// The starter ends itself, leaving only the two tasks at level 4, so the log has entries from
	// them alone.
	pTcb->pPool->KillTask(pTcb);
}

TEST_F(GosCmdTest, PausingTheProcessThatRunsTheScriptEndsItsLevelPass)
{
	Start("P_AREA", &StartPausingArea, 4);
	GosUpdate();
	GosUpdate();
	EXPECT_EQ(Log(), "pause ");
	EXPECT_TRUE(Find("P_AREA")->IsPaused());
	// A further update must add nothing, since no task of a paused process runs.
	GosUpdate();
	EXPECT_EQ(Log(), "pause ");
	// The buffer is global because a task function receives only its TCB; no fixture owns it, so
	// the test releases it.
	gpPauseBuff.reset();
}

}  // namespace
