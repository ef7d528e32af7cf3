#pragma once
// Drawings the picture buttons have in common: the shaded tablets with a
// light caption and the direction glyphs (a triangle for one step, two
// chevrons for a jump). Each window's file chooses sizes and colours.
//
// A picture button cuts every pixel of its mask colour out of its shape, so
// a picture stands on its button's mask colour and no pixel of the drawing
// itself may have that colour: a white letter on a button that cuts white
// away would be a hole the mouse falls through. Light letters and highlights
// are therefore drawn in LetterWhite, and flattenForMask makes sure of the
// rest.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRgb>
#include <QString>

// The mask colours of the picture buttons.
constexpr QRgb MaskWhite = 0xFFFFFFFFu;   // RGB(255, 255, 255)
constexpr QRgb MaskMagenta = 0xFFFF00FFu; // RGB(255, 0, 255), the buttons' default

// The white of letters and highlights: a shade off pure white, which the
// eye cannot tell from it and a white mask does not cut.
extern const QColor LetterWhite;

// A w x h transparent picture to draw on before flattenForMask.
QImage transparentCanvas(int w, int h);

// A drawing made on a transparent ARGB32_Premultiplied picture, made opaque
// for a button that cuts `mask` away: what is (almost) not drawn becomes the
// mask colour, the soft edges are blended onto the windows' white (never
// onto the mask colour, which would leave a coloured fringe), and a drawn
// pixel that would come out in the mask colour is moved one step off it.
QImage flattenForMask(const QImage &drawn, QRgb mask);

// A rounded, gently shaded tablet with a light caption, on the mask colour.
QImage drawTablet(int w, int h, const QColor &face, const QString &caption, int pixelSize, QRgb mask = MaskWhite);

// Where a direction glyph stands and how large it is, pointing right.
struct DirectionGlyph {
    double cx; // centre of the glyph
    double cy;
    double chevronReach;    // the rear chevron starts this far left of cx
    double chevronTipReach; // the front chevron's tip, this far right of cx
    double chevronHalfHeight;
    double chevronThickness;
    double triangleReach;    // the triangle starts this far left of cx
    double triangleTipReach; // and ends this far right of it
    double triangleHalfHeight;
};

// The glyph's outline pointing right: two chevrons when doubled, else a
// triangle. Filled with the winding rule, so the chevrons' overlap is solid.
QPainterPath directionShape(const DirectionGlyph &glyph, bool doubled);

// The orange direction button of the question windows, 57 x 49 on white,
// mirrored when it points left.
QImage drawQuestionDirection(bool pointsLeft, bool doubled);
