#pragma once
// Drawings the question windows' buttons have in common: the shaded tablets
// with a white caption and the direction glyphs (a triangle for one step, two
// chevrons for a jump). Each window's file chooses sizes and colours.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

// A w x h picture of pure white, which the shaped buttons cut away.
QImage whiteCanvas(int w, int h);

// A rounded, gently shaded tablet with a white caption, on white.
QImage drawTablet(int w, int h, const QColor &face, const QString &caption, int pixelSize);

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
