// Object and GLOBAL lines: every line of the input is offered as the words
// after "@MONS", "@EFFECT" and "@GOS" while P_MONS and P_EFFECT live, each on
// the synchronous engine as a stage's "*enter" runs it. Each input starts as
// an area's entry does: the objects of the input before are no longer met.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness/fuzzkernel.h"
#include "fuzz/harness/fuzztarget.h"
#include "fuzz/harness/sectionlines.h"
#include "scene/game/stage/effectfactory.h"
#include "scene/game/stage/monsfactory.h"
#include "system/gos.h"

namespace {

constexpr size_t LINES_MAX = 64;
const char* const SECTIONS[] = {"@MONS", "@EFFECT", "@GOS"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
	FuzzSetUp();
	FuzzStartKernel();
	StartMonsProcess();
	StartEffectProcess();
	GosUpdate();
	RunSectionLines(FuzzBytes(pData, nSize), LINES_MAX, SECTIONS);
	GosUpdate();
	GosTerm();
	return 0;
}
