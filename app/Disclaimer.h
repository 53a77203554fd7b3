// The text of the window's hidden "Disclaimer" page.
#pragma once

// Adjacent literals join with nothing between them, so a piece that breaks off inside a sentence
// ends in its own space; the window decodes the text as Latin-1.
inline constexpr const char* kDisclaimerText =
    "Dendrix is a teaching program. It draws binary search trees and AVL trees so that a student "
    "can watch how insertions, removals and rotations change them.\n\n"
    "The program is provided as it is, without warranty of any kind. It reads and writes no "
    "files and keeps nothing between runs. The trees it shows hold single characters only, and "
    "the pictures are meant for study, not as a reference for any other implementation.";
