// The virtual-key codes the window's key handlers speak, and where Qt's keys map onto them.
#pragma once

#include <Qt>

inline constexpr int VK_RETURN = 13;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F2 = 113;
inline constexpr int VK_F3 = 114;

// 0 for keys the window has no use for.
inline int VirtualKeyFromQt(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_F1:
        return VK_F1;
    case Qt::Key_F2:
        return VK_F2;
    case Qt::Key_F3:
        return VK_F3;
    default:
        return 0;
    }
}
