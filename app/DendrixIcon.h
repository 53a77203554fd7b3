// The window's and the application's icon: a small tree of three nodes, drawn in 16 colours.
#pragma once

#include <QIcon>

class QPainter;

// Paints the icon in 32 x 32 logical units with the painter's own transformation and render
// hints, so the same drawing serves the window at 32 pixels and the installed icons at any size.
void PaintDendrixIcon(QPainter& painter);

// The window's icon: 32 x 32 pixels, drawn without antialiasing.
QIcon DendrixIcon();
