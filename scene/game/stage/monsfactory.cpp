/*
 * Turns the script lines that begin with "@MONS" into objects in the area. MonsFindCmd hands out
 * the shared gMonsCmd; its Exec wraps the line in a CFactoryLine, looks word 1 up in MONS_ROWS and
 * passes the row to MakeFactoryLine. Makers read operands by word number: word 0 is "@MONS" and
 * word 1 the keyword, so operands start at word 2. A maker that returns 0 has refused the line.
 * Chain parts depend on the lines before them through the tail kept by CTakansetu.
 * StartMonsProcess requests the process, whose entry step makes the mesh bank and then idles.
 */
#include "scene/game/stage/monsfactory.h"

#include "scene/game/enemies/flyers/bat.h"
#include "scene/game/enemies/flyers/batmin.h"
#include "scene/game/enemies/flyers/beamhead.h"
#include "scene/game/enemies/bosses/bigant.h"
#include "scene/game/enemies/flyers/bigbee.h"
#include "scene/game/enemies/flyers/bigbird.h"
#include "scene/game/enemies/ground/bigspider.h"
#include "scene/game/enemies/ground/blackman.h"
#include "scene/game/effects/bom.h"
#include "scene/game/enemies/bosses/box3d.h"
#include "scene/game/enemies/ground/bug.h"
#include "scene/game/objects/triggers/button.h"
#include "scene/game/enemies/bosses/crab.h"
#include "scene/game/enemies/flyers/demoeye.h"
#include "scene/game/enemies/demons/demohead.h"
#include "scene/game/enemies/demons/demomask.h"
#include "scene/game/enemies/bosses/dinosaur.h"
#include "scene/game/enemies/bosses/dragon.h"
#include "scene/game/objects/triggers/event.h"
#include "scene/game/stage/factoryline.h"
#include "scene/game/items/fairy.h"
#include "scene/game/objects/triggers/firetimer.h"
#include "scene/game/enemies/flyers/flyflower.h"
#include "scene/game/enemies/flyers/flyhead.h"
#include "scene/game/enemies/flyers/flyhead2.h"
#include "scene/game/enemies/armed/goburin.h"
#include "scene/game/enemies/armed/goburinking.h"
#include "scene/game/enemies/bosses/godeye.h"
#include "scene/game/enemies/ground/grassbug.h"
#include "scene/game/enemies/ground/hisomo.h"
#include "scene/game/map/hitarea.h"
#include "scene/game/items/importantitem.h"
#include "scene/game/objects/hazards/invkine.h"
#include "scene/game/enemies/water/ironfish.h"
#include "scene/game/items/item.h"
#include "scene/game/items/itemkey.h"
#include "scene/game/objects/hazards/jamar.h"
#include "scene/game/objects/hazards/jamarb.h"
#include "scene/game/objects/hazards/jamarfire.h"
#include "scene/game/enemies/ground/maimai.h"
#include "scene/game/enemies/flyers/meronbat.h"
#include "scene/game/enemies/shots/monsbeam.h"
#include "scene/game/enemies/monslabel.h"
#include "scene/game/enemies/ground/mushroom.h"
#include "scene/game/objects/people/npc.h"
#include "scene/game/enemies/ground/octopus.h"
#include "scene/game/objects/hazards/rock.h"
#include "scene/game/objects/blocks/rockb.h"
#include "scene/game/enemies/bosses/ryuu.h"
#include "scene/game/enemies/armed/saikuropusu.h"
#include "scene/game/objects/people/signboard.h"
#include "scene/game/enemies/armed/skeleton.h"
#include "scene/game/enemies/flyers/skeletonhead.h"
#include "scene/game/enemies/ground/slim.h"
#include "scene/game/enemies/ground/slimking.h"
#include "scene/game/enemies/armed/snake.h"
#include "scene/game/enemies/bosses/snakeeye.h"
#include "scene/game/enemies/armed/soldier.h"
#include "scene/game/enemies/ground/spider.h"
#include "scene/game/objects/hazards/takansetu.h"
#include "scene/game/enemies/flyers/wasp.h"
#include "scene/game/enemies/water/waterhisomo.h"
#include "scene/game/enemies/casters/witch.h"
#include "scene/game/enemies/casters/wizard.h"
#include "scene/game/enemies/ground/yadokari.h"
#include "system/meshbank.h"
#include "system/processsize.h"
#include "system/script/scriptcore/scrword.h"

namespace {

constexpr int32_t MONS_MESH_COUNT = 10;
constexpr int32_t ITEMKEY_MAX = 128;  // the bits of the key flags
constexpr uint8_t MONS_TAG_MSG = 1;

// An enemy's x, y and death label; a word that is no label is a syntax error.
template <auto CREATE>
int FormXyMonsLabel(CFactoryLine& l)
{
	// The test runs before the creator, so a mistyped label returns 0 with nothing made. The label
	// is word 4 because x and y take words 2 and 3.
	if (!IsMonsLabel(l.Text(4))) return 0;
	return FormXyLabel<CREATE>(l);
}
// The same with a flag list after the label.
template <auto CREATE>
int FormXyMonsLabelOption(CFactoryLine& l)
{
	// Same guard as above. The flags follow the label in word 5, the word that the "WASP" row
	// names in its FlagChoice.
	if (!IsMonsLabel(l.Text(4))) return 0;
	return FormXyLabelOption<CREATE>(l);
}
// The same with "NULL" for no label.
template <auto CREATE>
int FormXyMonsNullOption(CFactoryLine& l)
{
	// "NULL" comes back from TextOrNull as a null pointer, which skips the label test and lets the
	// line through without a label. Other text must still pass IsMonsLabel.
	if (l.TextOrNull(4) && !IsMonsLabel(l.Text(4))) return 0;
	return FormXyNullOption<CREATE>(l);
}
// A type before x, y and the death label.
template <auto CREATE>
int FormTypeXyMonsLabel(CFactoryLine& l)
{
	// The type in word 2 moves the rest along by one: x is word 3, y word 4 and the label word 5.
	if (!IsMonsLabel(l.Text(5))) return 0;
	return FormTypeXyLabel<CREATE>(l);
}

// Type, x, y, a label or "NULL" for none, and a flag list.
int MakeGoburin(CFactoryLine& l)
{
	// The null rule of FormXyMonsNullOption, one word further on because of the type. Without the
	// first half of the condition, "NULL" itself would be tested as a label and the line refused.
	if (l.TextOrNull(5) && !IsMonsLabel(l.Text(5))) return 0;
	return l.Make(&CGoburin::Create, l.Int(2), l.Float(3), l.Float(4), l.TextOrNull(5), l.Option(6));
}

// Works as FormTypeXyMonsLabel does with this creator: the label in word 5 is tested first, then
// the common type, x, y and label form makes the soldier.
int MakeSoldier(CFactoryLine& l)
{
	if (!IsMonsLabel(l.Text(5))) return 0;
	return FormTypeXyLabel<&CSoldier::Create>(l);
}

// The slime of word 4, a plain one without.
const FactoryRow SLIM_FORMS[] = {
	{"MID", 0, &FormXy<&CSlimMid::Create>},
	{"MIN", 0, &FormXy<&CSlimMin::Create>},
	{"HISOMO", 0, &FormXy<&CSlimHisomo::Create>},
};

// A head of the type with its death label in word LABEL.
template <int TYPE, int LABEL>
int MakeDemohead(CFactoryLine& l)
{
	// LABEL is 4 on a plain line and 5 when "BLUE" fills word 4. In "@MONS" "DEMOHEAD" 100 50
	// "BLUE" label, word 5 is tested and passed on, while x and y stay words 2 and 3 either way.
	if (!IsMonsLabel(l.Text(LABEL))) return 0;
	return l.Make(&CDemohead::Create, TYPE, l.Float(2), l.Float(3), l.Text(LABEL));
}
// Without "BLUE" in word 4 the row's own maker, MakeDemohead<DEMOHEAD_RED, 4>, reads that same
// word as the label. A label spelled "BLUE" could therefore not be told from the form word.
const FactoryRow DEMOHEAD_FORMS[] = {
	{"BLUE", 0, &MakeDemohead<DEMOHEAD_BLUE, 5>},
};

// "ROT" stands in word 2, ahead of the operands, where a plain "JAMARFIRE" line already has its x.
const FactoryRow JAMARFIRE_FORMS[] = {
	{"ROT", 0,
		[](CFactoryLine& l) {
			// Four floats from word 3 on. The plain form starts at word 2 instead and takes word 4
			// as a direction through l.Int, so the two operand lists can't be swapped.
			return l.Make(&CJamarFire::CreateRot, l.Float(3), l.Float(4), l.Float(5), l.Float(6));
		}},
};

// Each part hangs on the chain's tail and becomes the tail.
template <CMat33* (*CREATE)(CMat33* pParent, float dx, float dy)>
int MakeChainPart(CFactoryLine& l)
{
	// The current tail is read first and passed as the parent; the creator's result then replaces
	// it. Script order is thus chain order: in "00" followed by "01", the result of "00" is what
	// SetTail receives before "01" asks for its parent. Words 3 and 4 are dx and dy for the
	// creator, not a map position.
	CTakansetu::SetTail(CallCreator(CREATE, CTakansetu::GetTail(), l.Float(3), l.Float(4)));
	// Reports success whatever pointer the creator gave back, unlike the makers that return the
	// result of l.Make.
	return 1;
}
// Word 2 picks the form. "MAKE" reads no operands, while the numbered forms take their offsets
// from words 3 and 4. The "TAKANSETU" row has a null maker, so these forms are all that the
// keyword offers.
const FactoryRow TAKANSETU_FORMS[] = {
	{"MAKE", 0,
		[](CFactoryLine&) {
			CTakansetu::Make();
			return 1;
		}},
	{"00", 0, &MakeChainPart<&CTakansetu::Create00>},
	{"01", 0, &MakeChainPart<&CTakansetu::Create01>},
	{"02", 0, &MakeChainPart<&CTakansetu::Create02>},
	{"03", 0, &MakeChainPart<&CTakansetu::Create03>},
};

int MakeItemKey(CFactoryLine& l)
{
	// The id is part of the keyword: it is read out of word 1, which leaves words 2 and 3 for x
	// and y.
	const int32_t nId = l.Suffix(1, 3);
	// The id stands for a bit of the key flags, so 0 to 127 pass. 128 or a negative number returns
	// 0 before a key without a flag bit is made.
	if (nId < 0 || nId >= ITEMKEY_MAX) return 0;
	return l.Make(&CItemKey::Create, nId, l.Float(2), l.Float(3));
}

// Reaches an object that already exists, through the tag found under the name in word 2. With no
// such tag the result is 0, the same as for an unknown keyword, so the line that makes the object
// has to run before its "SENDMSG" line.
int SendMonsMsg(CFactoryLine& l)
{
	CHitTag* pTag = FindTagByName(l.Text(2));
	return pTag ? SendTagMsg(l, pTag, MONS_TAG_MSG) : 0;
}

// A row gives the keyword, a number, the default maker, the operands limited to a set of choices,
// and the forms that a later word can select instead. The word numbers in the choices belong with
// those the maker reads: "GOBURIN" lists TypeChoice(2) and FlagChoice(6), and MakeGoburin reads
// l.Int(2) and l.Option(6). Moving an operand means changing both places. Rows using FormXyLabel
// or FormXyLabelOption directly, such as "BLACKMAN" and "SIGNBOARD", do without the IsMonsLabel
// test.
const FactoryRow MONS_ROWS[] = {
	{"SLIM", 0, &FormXy<&CSlim::Create>, {}, FormsAt(4, SLIM_FORMS)},
	{"INVKINE", 0, &FormXy<&CInvKine::Create>},
	{"YADOKARI", 0, &FormXyMonsLabel<&CYadokari::Create>},
	{"GOBURIN", 0, &MakeGoburin, {TypeChoice(2, ARMED_TYPES), FlagChoice(6, ARMED_STANDS)}},
	{"SOLDIER", 0, &MakeSoldier, {TypeChoice(2, ARMED_TYPES)}},
	{"SKELETON", 0, &FormXyMonsLabel<&CSkeletonBody::Create>},
	{"SKELETONHEAD", 0, &FormXyMonsLabel<&CSkeletonHead::Create>},
	{"WITCH", 0, &FormTypeXyMonsLabel<&CWitch::Create>, {TypeChoice(2, WITCH_TYPES)}},
	{"OCTOPUS", 0, &FormXyMonsLabel<&COctopus::Create>},
	{"BLACKMAN", 0, &FormXyLabel<&CBlackman::Create>},
	{"SPIDER", 0, &FormXy<&CSpider::Create>},
	{"BIGSPIDER", 0, &FormXy<&CBigSpider::Create>},
	{"SNAKE", 0, &FormXyMonsLabel<&CSnake::Create>},
	{"CRAB", 0, &FormXyMonsLabel<&CCrab::Create>},
	{"DINOSAUR", 0, &FormXyMonsLabel<&CDinosaur::Create>},
	{"SNAKEEYE", 0, &FormXyMonsLabel<&CSnakeEye::Create>},
	{"BUG", 0, &FormXy<&CBug::Create>},
	{"WASP", 0, &FormXyMonsLabelOption<&CWasp::Create>, {FlagChoice(5, WASP_FROM_GRASS)}},
	{"DEMOEYE", 0, &FormXy<&CDemoEye::Create>},
	{"DEMOMASK", 0, &FormXyMonsLabel<&CDemoMask::Create>},
	{"GODEYE", 0, &FormXy<&CGodEye::Create>},
	{"HISOMO", 0, &FormXyMonsLabel<&CHisomo::Create>},
	{"BEAMHEAD", 0, [](CFactoryLine& l) { return l.Make(&CBeamHead::Create, l.Int(2), l.Float(3), l.Float(4)); },
		{TypeChoice(2, BEAMHEAD_TYPES)}},
	{"BAT", 0, &FormXyMonsLabel<&CBat::Create>},
	{"BOX3D", 0, &FormXyMonsLabel<&CBox3D::Create>},
	{"BIGANT", 0, &FormXyMonsNullOption<&CBigAnt::Create>, {FlagChoice(5, BIGANT_HARD | BIGANT_SMALL | BIGANT_BIG)}},
	{"RYUU", 0, &FormXyMonsNullOption<&CRyuu::Create>},
	{"BATMIN", 0, &FormXyMonsNullOption<&CBatMin::Create>, {FlagChoice(5, BATMIN_SHOOTS)}},
	{"BIGBIRD", 0, &FormXyMonsLabel<&CBigBird::Create>},
	{"GOBURINKING", 0, &FormXyMonsLabel<&CGoburinKing::Create>},
	{"SAIKUROPUSU", 0, &FormXyMonsLabel<&CSaikuropusu::Create>},
	{"MERONBAT", 0, &FormXyMonsLabel<&CMeronBat::Create>},
	{"BIGBEE", 0, &FormXyMonsLabel<&CBigBee::Create>},
	{"SLIMKING", 0, &FormXyMonsLabel<&CSlimKing::Create>},
	{"WIZARD", 0, &FormXyMonsLabel<&CWizard::Create>},
	{"FLYFLOWER", 0, &FormXy<&CFlyflower::Create>},
	{"DEMOHEAD", 0, &MakeDemohead<DEMOHEAD_RED, 4>, {}, FormsAt(4, DEMOHEAD_FORMS)},
	{"GRASSBUG", 0, &FormXyMonsLabel<&CGrassBug::Create>},
	{"DRAGON", 0, &FormXyMonsLabel<&CDragon::Create>},
	{"FLYHEAD", 0, &FormXyInt<&CFlyhead::Create>, {DirChoice(4)}},
	{"FLYHEAD2", 0, &FormXyInt<&CFlyhead2::Create>, {DirChoice(4)}},
	{"MUSHROOM", 0, &FormXyMonsLabel<&CMushroom::Create>},
	{"WATERHISOMO", 0, &FormXyMonsLabel<&CWaterHisomo::Create>},
	{"IRONFISH", 0, &FormXyMonsLabel<&CIronFish::Create>},
	{"MAIMAI", 0, &FormXyMonsLabel<&CMaimai::Create>},
	{"JAMAR", 0, &FormXyInt<&CJamar::Create>, {DirChoice(4)}},
	{"JAMARB", 0, &FormXyInt<&CJamarB::Create>, {DirChoice(4)}},
	{"JAMARFIRE", 0,
		[](CFactoryLine& l) { return l.Make(&CJamarFire::Create, l.Float(2), l.Float(3), l.Int(4), l.Float(5)); },
		{DirChoice(4)}, FormsAt(2, JAMARFIRE_FORMS)},
	{"ROCK", 0, &FormXyOption<&CRock::Create>, {FlagChoice(4, ROCK_LOWER_ROW | ROCK_ONCE)}},
	{"ROCKB", 0, &FormXyOption<&CRockB::Create>, {FlagChoice(4, ROCKB_LOWER_ROW)}},
	{"TAKANSETU", 0, nullptr, {}, FormsAt(2, TAKANSETU_FORMS)},
	{"ITEM", 0,
		[](CFactoryLine& l) { return l.Make(&CItem::Create, l.Int(2), l.Float(3), l.Float(4), l.Int(5), 0); },
		{TypeChoice(2, ITEM_TYPE_MAX)}},
	// The type is an owned-item bit: the items are counted on their own.
	{"IMPORTANTITEM", 0,
		[](CFactoryLine& l) {
			// Word 6 goes on as the options, where "ITEM" passes a fixed 0. Word 2 has no
			// TypeChoice in this row, because it is a bit number and not an ITEM_TYPE value.
			return l.Make(&CImportantItem::Create, l.Int(2), l.Float(3), l.Float(4), l.Int(5), l.Option(6));
		},
		{FlagChoice(6, IMPORTANT_OPT_LABEL)}},
	{"KEY", 3, &MakeItemKey},
	{"FAIRY", 0, [](CFactoryLine& l) { return l.Make(&CFairy::Create, l.Float(2), l.Float(3), 1); }},
	{"ROCKFALL", 0, &FormIntXyOption<&CRockFall::Create>, {FlagChoice(4, ROCKFALL_LEAVE_ROCK)}},
	{"SLIMFALL", 0, &FormIntXyOption<&CSlimFall::Create>, {FlagChoice(4, SLIMFALL_LEAVE_SLIME | SLIMFALL_REPEAT)}},
	{"BOM", 0, [](CFactoryLine& l) { return l.Make(&CBom::Create, l.Int(2), l.Int(3), l.Ival(4), l.Option(5)); },
		{IvalChoice(4), FlagChoice(5, BOM_HERO)}},
	// A person needs a facing to look its frames up: without a direction word it faces down.
	{"NPC", 0,
		[](CFactoryLine& l) {
			// Word 5 isn't put through IsMonsLabel here, so a person's text need not be a death
			// label. The 0 given to Vec is the facing used when word 6 holds no direction.
			return l.Make(&CNpc::Create, l.Int(2), l.Float(3), l.Float(4), l.Text(5), l.Vec(6, 0), l.Option(7));
		},
		{TypeChoice(2, NPC_TYPE_MAX), VecChoice(6), FlagChoice(7, NPC_STAND | NPC_NO_TURN | NPC_PUSHABLE)}},
	{"SIGNBOARD", 0, &FormXyLabelOption<&CSignboard::Create>},
	{"BUTTON", 0,
		[](CFactoryLine& l) { return l.Make(&CButton::Create, l.Text(2), l.Float(3), l.Float(4), l.Option(5)); },
		{FlagChoice(5, BUTTON_MOMENTARY | BUTTON_FIXED)}},
	{"EVENT", 0,
		[](CFactoryLine& l) {
			// Word 2 stays text and is limited by EventKindWord in the choices below. Words 3 to 6
			// are read as whole numbers, not as the floats that placed objects use for x and y.
			return l.Make(&CEvent::Create, l.Text(2), l.Int(3), l.Int(4), l.Int(5), l.Int(6), l.Text(7), l.Option(8));
		},
		{WordChoice(2, &EventKindWord), FlagChoice(8, EVENT_REPEAT)}},
	{"FIRETIMER", 0,
		[](CFactoryLine& l) {
			// This row lists no choices, so the flag list in word 6 has no set of permitted flags
			// beside it.
			return l.Make(&CFireTimer::Create, l.Int(2), l.Int(3), l.Int(4), l.Text(5), l.Option(6));
		}},
	{"SENDMSG", 0, &SendMonsMsg},
};

// The command finder is the one hook set. StartMonsProcess passes the table to StartProcess, which
// is how "@MONS" lines come to be answered by P_MONS.
const CProcessHooks MONS_HOOKS = {&MonsFindCmd, nullptr, nullptr};
// One object can serve all lines because it has no fields: the words of a line live in the
// CFactoryLine that Exec builds on its stack.
CMonsCmd gMonsCmd;

// Shared by Match and MonsFindCmd, so the two can't disagree about which lines belong here.
bool IsMonsLine(const CmdDat& cmd)
{
	return ScrIsWord(cmd.szToken0, "@MONS");
}

}  // namespace

CSectionCmd* CMonsCmd::Match(CExecCmdPrm* pPrm)
{
	return IsMonsLine(pPrm->CmdDat) ? this : nullptr;
}

int CMonsCmd::Exec(CExecCmdPrm* pPrm)
{
	CFactoryLine line(pPrm->CmdDat);
	// The result is null for a keyword without a row, and Exec then returns 0 with nothing made.
	const FactoryRow* pRow = FindFactoryRow(MONS_ROWS, line.Text(1));
	return pRow ? MakeFactoryLine(*pRow, line) : 0;
}

// A view of the static table and not a copy, so it stays valid for as long as the program runs.
std::span<const FactoryRow> MonsFactoryRows()
{
	return MONS_ROWS;
}

void StartMonsProcess()
{
	StartProcess("P_MONS", P_MONS_SIZE, &MONS_HOOKS, &MonsStartProc, 3, nullptr, 0);
}

CSectionCmd* MonsFindCmd(CmdDat* pCmd)
{
	return IsMonsLine(*pCmd) ? &gMonsCmd : nullptr;
}

void MonsStartProc(TCB* pTcb)
{
	// The meshes live in this process's pool; once it has ended the bank reads as empty.
	CreateMeshBank(MONS_MESH_BANK, MONS_MESH_COUNT);
	// Leaving this step makes the bank creation happen once; a task that stayed here would create
	// the bank again on its next run.
	pTcb->pPool->ChangeTask(pTcb, &MonsIdleProc);
}

// Does nothing: the objects come from CMonsCmd::Exec, not from this task.
void MonsIdleProc(TCB*) {}
