#include "scene/game/draw/rotatedquad.h"

#include "system/sprite/spriteprm.h"

void PlaceQuadCorners(CQuadPrm* pPrm, const CVec2 (&aLocal)[4], float fScale, float fAngle, float x, float y)
{
	const CMat33 m = Mul33(Mul33(MakeScale33(fScale), MakeRotate33(fAngle)), MakeTranslate33(x, y));
	for (int i = 0; i < 4; ++i) {
		const CVec2 p = Transform2(m, aLocal[i]);
		pPrm->x[i] = (int16_t)p.x;
		pPrm->y[i] = (int16_t)p.y;
	}
}
