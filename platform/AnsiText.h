// Conversion between the widgets' text and the 8-bit text the trees hold: the ANSI code page,
// Windows-1252. A character the code page cannot represent becomes '?'.
#pragma once

#include <string>

#include <QString>

std::string ToAnsi(const QString& text);
QString FromAnsi(const std::string& text);
