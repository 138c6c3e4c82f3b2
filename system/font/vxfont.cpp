/*
 * Holds one font with its colours and background mode and lends them to a device context between
 * Begin and End. Create only stores a description in cPending_; OpenPendingFont turns it into a
 * face when Begin or GetFont first needs one, or at once if a context is bound. ReplaceFont swaps
 * the owned face while a context may still be using it. Drawing and measuring belong between Begin
 * and End, and Release comes after End.
 */
#include "system/font/vxfont.h"

#include <cstddef>
#include <cstring>

#include "system/gosassert.h"
#include "system/util/textcopy.h"

int32_t FontWeight(bool bBold)
{
	return bBold ? FONT_WEIGHT_BOLD : FONT_WEIGHT_NORMAL;
}

void InitLogFont(LogFont* pLogFont, const char* pFaceName, int nSize, bool bBold, bool bItalic)
{
	// Fields not set below stay zero, and a null pFaceName leaves the face name empty.
	std::memset(pLogFont, 0, sizeof(*pLogFont));
	pLogFont->nHeight = -nSize;
	pLogFont->nWeight = FontWeight(bBold);
	pLogFont->bItalic = bItalic ? 1 : 0;
	pLogFont->nCharSet = CHARSET_SHIFTJIS;
	if (pFaceName) CopyText(pLogFont->szFaceName, FACE_NAME_MAX, pFaceName);
}

CGdiFont gGosFont;

CGdiFont::CGdiFont()
	: hdc_(nullptr), pFont_(nullptr), bPending_(false), cPending_{}, pOldFont_(nullptr), nColor_(0), nOldColor_(0), nBackColor_(0xFFFFFF),
	  nOldBackColor_(0), nBkMode_(BK_OPAQUE), nOldBkMode_(0), cMetrics_{}
{
}

CGdiFont::~CGdiFont() = default;

// A bound context is switched to the new font at once, so the old one is
// never deleted while a context still draws with it.
void CGdiFont::ReplaceFont(CFontFace* pFont)
{
	if (hdc_) hdc_->SelectFont(pFont);
	delete pFont_;
	pFont_ = pFont;
}

// Opening a face reads the font configuration and the font file, which the
// start's first frames may not need.
bool CGdiFont::Create(const char* pFaceName, int nSize, bool bBold, bool bItalic)
{
	InitLogFont(&cPending_, pFaceName, nSize, bBold, bItalic);
	// A bound context loses the old face here and gets the new one from OpenPendingFont below.
	ReplaceFont(nullptr);
	bPending_ = true;
	if (hdc_) OpenPendingFont();
	nColor_ = 0;
	nBackColor_ = 0xFFFFFF;
	nBkMode_ = BK_OPAQUE;
	return true;
}

void CGdiFont::OpenPendingFont()
{
	if (!bPending_) return;
	// Cleared before the attempt, so a description is tried once and not again at each Begin.
	bPending_ = false;
	ReplaceFont(CFontFace::Create(cPending_));
}

CFontFace* CGdiFont::GetFont()
{
	OpenPendingFont();
	return pFont_;
}

void CGdiFont::Recreate(const LogFont& cLogFont)
{
	// A description still waiting from Create would otherwise replace this face at the next Begin.
	bPending_ = false;
	ReplaceFont(CFontFace::Create(cLogFont));
}

void CGdiFont::Release()
{
	// A bound context still has pFont_ selected, so the face must not be deleted before End.
	if (!GOS_VERIFY(NULL==hdc_)) return;
	bPending_ = false;
	delete pFont_;
	pFont_ = nullptr;
}

void CGdiFont::Begin(CDeviceContext* pDc)
{
	if (!pDc) return;
	// The earlier context gets its own settings back before the saved ones are overwritten.
	if (hdc_) End();
	// This must come before hdc_ is set: otherwise ReplaceFont would select the new face into the
	// context, and pOldFont_ would save that face instead of the context's own.
	OpenPendingFont();
	hdc_ = pDc;
	pOldFont_ = pDc->SelectFont(pFont_);
	nOldColor_ = pDc->SetTextColor(nColor_);
	nOldBackColor_ = pDc->SetBkColor(nBackColor_);
	nOldBkMode_ = pDc->SetBkMode(nBkMode_);
}

void CGdiFont::End()
{
	if (!hdc_) return;
	hdc_->SelectFont(pOldFont_);
	hdc_->SetTextColor(nOldColor_);
	hdc_->SetBkColor(nOldBackColor_);
	hdc_->SetBkMode(nOldBkMode_);
	hdc_ = nullptr;
	pOldFont_ = nullptr;
}

void CGdiFont::Draw(const char* pText, int x, int y)
{
	if (GOS_VERIFY(hdc_)) hdc_->TextOut(x, y, pText);
}

void CGdiFont::GetTextExtent(TextSize* pSize, const char* pText)
{
	// Without a context the call is reported and the size comes back as zero, so the caller still
	// has a defined result.
	GOS_ASSERT(hdc_);
	if (!pSize) return;
	*pSize = TextSize{};
	if (hdc_) hdc_->GetTextExtent(pText, &pSize->nWidth, &pSize->nHeight);
}

void CGdiFont::SetDcTextColor(uint32_t nColor)
{
	if (hdc_) hdc_->SetTextColor(nColor);
}

void CGdiFont::SetAlign(uint32_t nAlign)
{
	if (GOS_VERIFY(hdc_)) hdc_->SetTextAlign(nAlign);
}

void CGdiFont::SetCharExtra(int nExtra)
{
	if (GOS_VERIFY(hdc_)) hdc_->SetTextCharacterExtra(nExtra);
}

void CGdiFont::ReadMetrics()
{
	// GetMetrics returns this stored copy, which is zero until the first call and does not follow
	// a later change of font.
	if (GOS_VERIFY(hdc_)) hdc_->GetTextMetrics(&cMetrics_);
}
