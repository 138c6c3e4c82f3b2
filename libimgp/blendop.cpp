/*
 * Defines the shared operator objects whose addresses BltPal8 compares to pick its row loops.
 */
#include "libimgp/blendop.h"

CBlendKey g_BlendKey;
CBlendHalf g_BlendHalf;
CBlendAdd g_BlendAdd;
