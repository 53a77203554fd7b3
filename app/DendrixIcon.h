// The window's and the application's icon: a small tree of three nodes, drawn in 16 colours.
#pragma once

#include <QIcon>

QIcon DendrixIcon();
