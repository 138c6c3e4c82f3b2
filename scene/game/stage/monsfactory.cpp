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
	if (!IsMonsLabel(l.Text(4))) return 0;
	return FormXyLabel<CREATE>(l);
}
// The same with a flag list after the label.
template <auto CREATE>
int FormXyMonsLabelOption(CFactoryLine& l)
{
	if (!IsMonsLabel(l.Text(4))) return 0;
	return FormXyLabelOption<CREATE>(l);
}
// The same with "NULL" for no label.
template <auto CREATE>
int FormXyMonsNullOption(CFactoryLine& l)
{
	if (l.TextOrNull(4) && !IsMonsLabel(l.Text(4))) return 0;
	return FormXyNullOption<CREATE>(l);
}
// A type before x, y and the death label.
template <auto CREATE>
int FormTypeXyMonsLabel(CFactoryLine& l)
{
	if (!IsMonsLabel(l.Text(5))) return 0;
	return FormTypeXyLabel<CREATE>(l);
}

// Type, x, y, a label or "NULL" for none, and a flag list.
int MakeGoburin(CFactoryLine& l)
{
	if (l.TextOrNull(5) && !IsMonsLabel(l.Text(5))) return 0;
	return l.Make(&CGoburin::Create, l.Int(2), l.Float(3), l.Float(4), l.TextOrNull(5), l.Option(6));
}

int MakeSoldier(CFactoryLine& l)
{
	if (!IsMonsLabel(l.Text(5))) return 0;
	return FormTypeXyLabel<&CSoldier::Create>(l);
}

int MakeSlim(CFactoryLine& l)
{
	if (l.Is(4, "MID")) return l.Make(&CSlimMid::Create, l.Float(2), l.Float(3));
	if (l.Is(4, "MIN")) return l.Make(&CSlimMin::Create, l.Float(2), l.Float(3));
	if (l.Is(4, "HISOMO")) return l.Make(&CSlimHisomo::Create, l.Float(2), l.Float(3));
	return l.Make(&CSlim::Create, l.Float(2), l.Float(3));
}

int MakeDemohead(CFactoryLine& l)
{
	const bool bBlue = l.Is(4, "BLUE");
	const char* pLabel = l.Text(bBlue ? 5 : 4);
	if (!IsMonsLabel(pLabel)) return 0;
	return l.Make(&CDemohead::Create, bBlue ? 1 : 0, l.Float(2), l.Float(3), pLabel);
}

int MakeJamarFire(CFactoryLine& l)
{
	if (l.Is(2, "ROT")) return l.Make(&CJamarFire::CreateRot, l.Float(3), l.Float(4), l.Float(5), l.Float(6));
	return l.Make(&CJamarFire::Create, l.Float(2), l.Float(3), l.Int(4), l.Float(5));
}

// Each part hangs on the chain's tail and becomes the tail.
int MakeTakansetu(CFactoryLine& l)
{
	if (l.Is(2, "MAKE")) {
		CTakansetu::Make();
		return 1;
	}
	const struct {
		const char* pWord;
		CMat33* (*pCreate)(CMat33* pParent, float dx, float dy);
	} PARTS[] = {
		{"00", &CTakansetu::Create00},
		{"01", &CTakansetu::Create01},
		{"02", &CTakansetu::Create02},
		{"03", &CTakansetu::Create03},
	};
	for (const auto& part : PARTS) {
		if (!l.Is(2, part.pWord)) continue;
		CTakansetu::SetTail(CallCreator(part.pCreate, CTakansetu::GetTail(), l.Float(3), l.Float(4)));
		return 1;
	}
	return 0;
}

int MakeItemKey(CFactoryLine& l)
{
	const int32_t nId = l.Suffix(1, 3);
	if (nId < 0 || nId >= ITEMKEY_MAX) return 0;
	return l.Make(&CItemKey::Create, nId, l.Float(2), l.Float(3));
}

int SendMonsMsg(CFactoryLine& l)
{
	CHitTag* pTag = FindTagByName(l.Text(2));
	return pTag ? SendTagMsg(l, pTag, MONS_TAG_MSG) : 0;
}

const FactoryRow MONS_ROWS[] = {
	{"SLIM", 0, &MakeSlim},
	{"INVKINE", 0, &FormXy<&CInvKine::Create>},
	{"YADOKARI", 0, &FormXyMonsLabel<&CYadokari::Create>},
	{"GOBURIN", 0, &MakeGoburin},
	{"SOLDIER", 0, &MakeSoldier},
	{"SKELETON", 0, &FormXyMonsLabel<&CSkeletonBody::Create>},
	{"SKELETONHEAD", 0, &FormXyMonsLabel<&CSkeletonHead::Create>},
	{"WITCH", 0, &FormTypeXyMonsLabel<&CWitch::Create>},
	{"OCTOPUS", 0, &FormXyMonsLabel<&COctopus::Create>},
	{"BLACKMAN", 0, &FormXyLabel<&CBlackman::Create>},
	{"SPIDER", 0, &FormXy<&CSpider::Create>},
	{"BIGSPIDER", 0, &FormXy<&CBigSpider::Create>},
	{"SNAKE", 0, &FormXyMonsLabel<&CSnake::Create>},
	{"CRAB", 0, &FormXyMonsLabel<&CCrab::Create>},
	{"DINOSAUR", 0, &FormXyMonsLabel<&CDinosaur::Create>},
	{"SNAKEEYE", 0, &FormXyMonsLabel<&CSnakeEye::Create>},
	{"BUG", 0, &FormXy<&CBug::Create>},
	{"WASP", 0, &FormXyMonsLabelOption<&CWasp::Create>},
	{"DEMOEYE", 0, &FormXy<&CDemoEye::Create>},
	{"DEMOMASK", 0, &FormXyMonsLabel<&CDemoMask::Create>},
	{"GODEYE", 0, &FormXy<&CGodEye::Create>},
	{"HISOMO", 0, &FormXyMonsLabel<&CHisomo::Create>},
	{"BEAMHEAD", 0, [](CFactoryLine& l) { return l.Make(&CBeamHead::Create, l.Int(2), l.Float(3), l.Float(4)); }},
	{"BAT", 0, &FormXyMonsLabel<&CBat::Create>},
	{"BOX3D", 0, &FormXyMonsLabel<&CBox3D::Create>},
	{"BIGANT", 0, &FormXyMonsNullOption<&CBigAnt::Create>},
	{"RYUU", 0, &FormXyMonsNullOption<&CRyuu::Create>},
	{"BATMIN", 0, &FormXyMonsNullOption<&CBatMin::Create>},
	{"BIGBIRD", 0, &FormXyMonsLabel<&CBigBird::Create>},
	{"GOBURINKING", 0, &FormXyMonsLabel<&CGoburinKing::Create>},
	{"SAIKUROPUSU", 0, &FormXyMonsLabel<&CSaikuropusu::Create>},
	{"MERONBAT", 0, &FormXyMonsLabel<&CMeronBat::Create>},
	{"BIGBEE", 0, &FormXyMonsLabel<&CBigBee::Create>},
	{"SLIMKING", 0, &FormXyMonsLabel<&CSlimKing::Create>},
	{"WIZARD", 0, &FormXyMonsLabel<&CWizard::Create>},
	{"FLYFLOWER", 0, &FormXy<&CFlyflower::Create>},
	{"DEMOHEAD", 0, &MakeDemohead},
	{"GRASSBUG", 0, &FormXyMonsLabel<&CGrassBug::Create>},
	{"DRAGON", 0, &FormXyMonsLabel<&CDragon::Create>},
	{"FLYHEAD", 0, &FormXyInt<&CFlyhead::Create>},
	{"FLYHEAD2", 0, &FormXyInt<&CFlyhead2::Create>},
	{"MUSHROOM", 0, &FormXyMonsLabel<&CMushroom::Create>},
	{"WATERHISOMO", 0, &FormXyMonsLabel<&CWaterHisomo::Create>},
	{"IRONFISH", 0, &FormXyMonsLabel<&CIronFish::Create>},
	{"MAIMAI", 0, &FormXyMonsLabel<&CMaimai::Create>},
	{"JAMAR", 0, &FormXyInt<&CJamar::Create>},
	{"JAMARB", 0, &FormXyInt<&CJamarB::Create>},
	{"JAMARFIRE", 0, &MakeJamarFire},
	{"ROCK", 0, &FormXyOption<&CRock::Create>},
	{"ROCKB", 0, &FormXyOption<&CRockB::Create>},
	{"TAKANSETU", 0, &MakeTakansetu},
	{"ITEM", 0,
		[](CFactoryLine& l) { return l.Make(&CItem::Create, l.Int(2), l.Float(3), l.Float(4), l.Int(5), 0); }},
	{"IMPORTANTITEM", 0,
		[](CFactoryLine& l) {
			return l.Make(&CImportantItem::Create, l.Int(2), l.Float(3), l.Float(4), l.Int(5), l.Option(6));
		}},
	{"KEY", 3, &MakeItemKey},
	{"FAIRY", 0, [](CFactoryLine& l) { return l.Make(&CFairy::Create, l.Float(2), l.Float(3), 1); }},
	{"ROCKFALL", 0, &FormIntXyOption<&CRockFall::Create>},
	{"SLIMFALL", 0, &FormIntXyOption<&CSlimFall::Create>},
	{"BOM", 0,
		[](CFactoryLine& l) { return l.Make(&CBom::Create, l.Int(2), l.Int(3), l.Ival(4), l.Option(5)); }},
	// A person needs a facing to look its frames up: without a direction word it faces down.
	{"NPC", 0,
		[](CFactoryLine& l) {
			return l.Make(&CNpc::Create, l.Int(2), l.Float(3), l.Float(4), l.Text(5), l.Vec(6, 0), l.Option(7));
		}},
	{"SIGNBOARD", 0, &FormXyLabelOption<&CSignboard::Create>},
	{"BUTTON", 0,
		[](CFactoryLine& l) { return l.Make(&CButton::Create, l.Text(2), l.Float(3), l.Float(4), l.Option(5)); }},
	{"EVENT", 0,
		[](CFactoryLine& l) {
			return l.Make(&CEvent::Create, l.Text(2), l.Int(3), l.Int(4), l.Int(5), l.Int(6), l.Text(7), l.Option(8));
		}},
	{"FIRETIMER", 0,
		[](CFactoryLine& l) {
			return l.Make(&CFireTimer::Create, l.Int(2), l.Int(3), l.Int(4), l.Text(5), l.Option(6));
		}},
	{"SENDMSG", 0, &SendMonsMsg},
};

const CProcessHooks MONS_HOOKS = {&MonsFindCmd, nullptr, nullptr};
CMonsCmd gMonsCmd;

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
	const FactoryRow* pRow = FindFactoryRow(MONS_ROWS, line.Text(1));
	return pRow ? pRow->pMake(line) : 0;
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
	pTcb->pPool->ChangeTask(pTcb, &MonsIdleProc);
}

void MonsIdleProc(TCB*) {}
