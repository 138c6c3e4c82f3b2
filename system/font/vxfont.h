#pragma once

#include <cstdint>

#include "platform/devicecontext.h"

// Weight of a bold or a normal font.
int32_t FontWeight(bool bBold);

// A Shift-JIS font of size pixels (character height without the internal
// leading); the face name is cut at FACE_NAME_MAX - 1 bytes.
void InitLogFont(LogFont* pLogFont, const char* pFaceName, int nSize, bool bBold, bool bItalic);

// The game's font with the colours and background mode it draws with.
// Begin puts them into a context and keeps the context's own; End puts those
// back. The destructor deletes nothing: the owner calls Release.
class CGdiFont {
public:
	CGdiFont();
	virtual ~CGdiFont();
	CGdiFont(const CGdiFont&) = delete;
	CGdiFont& operator=(const CGdiFont&) = delete;

	// Black on opaque white afterwards. The face is opened at its first use
	// (Begin or GetFont), or at once while a context is bound.
	bool Create(const char* pFaceName, int nSize, bool bBold, bool bItalic);
	void Recreate(const LogFont& cLogFont);
	void Release();

	void SetColor(uint32_t nColor) { nColor_ = nColor; }
	void SetBackColor(uint32_t nColor) { nBackColor_ = nColor; }
	void SetTransparent() { nBkMode_ = BK_TRANSPARENT; }
	void SetOpaque() { nBkMode_ = BK_OPAQUE; }

	void Begin(CDeviceContext* pDc);
	void End();

	void Draw(const char* pText, int x, int y);
	void GetTextExtent(TextSize* pSize, const char* pText);
	// The colour of the following Draw calls until End; the stored colour stays.
	void SetDcTextColor(uint32_t nColor);
	void SetAlign(uint32_t nAlign);
	void SetCharExtra(int nExtra);
	void ReadMetrics();

	CFontFace* GetFont();
	const TextMetric& GetMetrics() const { return cMetrics_; }

private:
	void ReplaceFont(CFontFace* pFont);
	void OpenPendingFont();

	CDeviceContext* hdc_;
	CFontFace* pFont_;
	bool bPending_;         // cPending_ names the face to open at the first use
	LogFont cPending_;
	CFontFace* pOldFont_;
	uint32_t nColor_;
	uint32_t nOldColor_;
	uint32_t nBackColor_;
	uint32_t nOldBackColor_;
	int nBkMode_;
	int nOldBkMode_;
	TextMetric cMetrics_;
};

// The kernel's one font, through which all game text is drawn.
extern CGdiFont gGosFont;
