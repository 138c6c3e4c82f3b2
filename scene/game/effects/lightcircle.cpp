/*
 * Shows a textured square that spins and grows about a fixed centre, then ends. Create sets up the
 * quad's texture once; after that Anim changes only the half size and the angle, and PlaceLight
 * recomputes the four corners from them.
 */
#include "scene/game/effects/effect.h"

#include "scene/game/draw/rotatedquad.h"
#include "system/processsize.h"
#include "system/sprite/spritemgr.h"

namespace {

constexpr int LIGHT_LAYER = 3;
constexpr uint8_t LIGHT_BANK = 1;
constexpr uint16_t LIGHT_U0 = 128, LIGHT_U1 = 160;
constexpr uint16_t LIGHT_V0 = 0, LIGHT_V1 = 32;
constexpr float LIGHT_HALF = 0.1f;
constexpr float LIGHT_GROWTH = 2.0f;
constexpr float LIGHT_TURN = 0.2f;
constexpr int32_t LIGHT_LIFE = 20;
constexpr CVec2 LIGHT_CORNERS[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

static_assert(sizeof(CLightCircle) < P_EFFECT_SIZE.nTcbWorkSize, "a light circle fits an effect's work area");

void PlaceLight(CLightCircle* p)
{
	PlaceQuadCorners(&p->pQuad->cPrm, LIGHT_CORNERS, p->fHalf, p->fAngle, p->fX, p->fY);
}

}  // namespace

void CLightCircle::Create(int16_t x, int16_t y)
{
	if (!EFFECT_WORK_FITS(CLightCircle)) return;
	CSpriteMgr& cSprites = GOS.GetContext()->cSpriteMgr;
	CMapQuad* pQuad = cSprites.Create<CMapQuad>();
	CLightCircle* p = NewEffectTask<CLightCircle>(&CLightCircle::Anim, {pQuad});
	if (!p) return;
	CQuadPrm& prm = pQuad->cPrm;
	prm.bank = LIGHT_BANK;
	// The order must match LIGHT_CORNERS: corner 0 at (-1, -1) takes (128, 0) and corner 2 at (1,
	// 1) takes (160, 32).
	const uint16_t u[4] = {LIGHT_U0, LIGHT_U1, LIGHT_U1, LIGHT_U0};
	const uint16_t v[4] = {LIGHT_V0, LIGHT_V0, LIGHT_V1, LIGHT_V1};
	for (int i = 0; i < 4; ++i) {
		prm.u[i] = u[i];
		prm.v[i] = v[i];
		prm.z[i] = 0.0f;
	}
	cSprites.Register(pQuad, LIGHT_LAYER);
	p->pQuad = pQuad;
	p->fX = x;
	p->fY = y;
	p->fHalf = LIGHT_HALF;
	p->fAngle = 0.0f;
	p->nCount = 0;
	// The corners are first set here, so the record's centre, size and angle must be filled in
	// before it.
	PlaceLight(p);
}

void CLightCircle::Anim(TCB* pTcb)
{
	CLightCircle* p = EffectWork<CLightCircle>(pTcb);
	if (++p->nCount > LIGHT_LIFE) {
		EndEffect(pTcb, p);
		return;
	}
	// Over 20 steps the half size goes from 0.1 to about 40.1 and the angle from 0 to about 4.
	p->fHalf += LIGHT_GROWTH;
	p->fAngle += LIGHT_TURN;
	PlaceLight(p);
}

void CLightCircle::Release()
{
	ReleaseEffectSprites({pQuad});
}
