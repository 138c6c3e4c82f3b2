#include "scene/game/map/direction.h"
#include "scene/game/hero/player.h"
#include "system/gamedata/gamedata.h"

namespace {

constexpr int SUBITEM_ACT_NONE = 0;
constexpr int SUBITEM_ACT_DASH = 6;

}  // namespace

int CPlayer::CheckSubItem(int32_t, int32_t, int)
{
	if (gGAMEDATA.SelItem == SUBITEM_DASH && gGAMEDATA.HasItem(SUBITEM_DASH)) return SUBITEM_ACT_DASH;
	return SUBITEM_ACT_NONE;
}

bool CPlayer::UseSubItem(TCB* pTcb)
{
	if (CheckSubItem(PixelX(), PixelY(), nDir) != SUBITEM_ACT_DASH) return false;
	nDir8 = VecToDir8(nDir);
	nCount = 0;
	ChangeState(pTcb, &DashStart);
	return true;
}

// The item-get pose: control returns at once.
void CPlayer::ItemGet(TCB* pTcb)
{
	gPLAYER.ChangeState(pTcb, &Walk);
}
