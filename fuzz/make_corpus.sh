#!/usr/bin/env bash
# Writes the seed corpus: the worked examples of the tree kinds as operation lists in the fuzz
# targets' format (opcode byte, item byte; see tests/support/TreeOracle.h). Run it again after
# changing the examples; the files it writes are the ones kept in corpus/ (practice's seeds,
# written by hand, stay as they are).
set -euo pipefail
cd "$(dirname "$0")"

# ops WORD... turns "i:ABC" (insert each), "r:ABC" (remove each), "s:ABC" (remove each by its
# successor), "L:A", "R:B" and "c" into bytes.
ops() {
    local word code items i
    for word in "$@"; do
        case "${word%%:*}" in
            i) code='\x00' ;;
            r) code='\x07' ;;
            s) code='\x09' ;;
            L) code='\x0b' ;;
            R) code='\x0d' ;;
            c) printf '\x0f\x00'; continue ;;
            *) echo "make_corpus: bad word $word" >&2; exit 1 ;;
        esac
        items="${word#*:}"
        for ((i = 0; i < ${#items}; i++)); do
            printf "$code%s" "${items:i:1}"
        done
    done
}

seed() { # KIND NAME WORD...
    local kind="$1" name="$2"
    shift 2
    mkdir -p "corpus/$kind"
    ops "$@" >"corpus/$kind/$name"
}

rm -rf corpus/bst corpus/avl corpus/rb
for kind in bst avl rb; do
    seed "$kind" digpenstuochly i:DIGPENSTUOCHLY
    seed "$kind" alphabet i:ABCDEFGHIJKLMNOPQRSTUVWXYZ
    seed "$kind" duplicate i:DIGPENSTUOCHLY i:P r:Q
    seed "$kind" rotations i:BAC R:B L:A L:C R:Q
    seed "$kind" remove-two-children i:BAC r:B
    seed "$kind" remove-each i:DIGPENSTUOCHLY r:NDIGPESTUOCHLY
    seed "$kind" clear-and-again i:DIGPENS c i:SNEPGID r:ID
    seed "$kind" remove-by-successor-two-children i:BAC s:B
    seed "$kind" remove-each-by-successor i:DIGPENSTUOCHLY s:NDIGPESTUOCHLY
    seed "$kind" remove-both-ways i:DIGPENSTUOCHLY r:I s:P r:D s:G
done
# A byte above 0x7f orders before ASCII: 0xe9 goes to the left of A.
printf '\x00A\x00\xe9\x00\x80\x00\x7f\x07A' >corpus/bst/signed-items
cp corpus/bst/signed-items corpus/avl/signed-items
cp corpus/bst/signed-items corpus/rb/signed-items

seed avl single-rotations i:ABC c i:CBA
seed avl double-rotations i:CAB c i:ACB
seed avl remove-root-of-digpenstuochly i:DIGPENSTUOCHLY r:N
seed avl remove-rotates-left i:BADE r:A
seed avl remove-rotates-right i:CBDA r:D
seed avl remove-rotates-twice i:CADB r:D
seed avl remove-after-rotation i:DIGPENSTUOCHLY L:N R:G L:S r:PNGDIOUSY
seed avl remove-by-successor-after-rotation i:DIGPENSTUOCHLY L:N R:G L:S s:PNGDIOUSY
seed avl remove-by-successor-rotates i:DBFAC s:D
seed avl remove-by-successor-rotates-twice i:DBFC s:D
seed avl rotate-then-grow i:BAC R:B i:DEFG c i:ABCDEFG

# Each fix-up case of the red-black tree, then its mirror.
seed rb insert-case-one i:BACD c i:CBDA
seed rb insert-case-two i:CAB c i:ACB
seed rb insert-case-three i:ABC c i:CBA
seed rb remove-cases-one-and-two i:ABCDEF r:A c i:FEDCBA r:F
seed rb remove-case-three i:ABDC r:A c i:DCAB r:D
seed rb remove-case-four i:ABCD r:A c i:DCBA r:D
seed rb remove-by-successor-cases i:AEFBCD s:E c i:ACDB s:C
seed rb remove-after-rotation i:DIGPENSTUOCHLY L:N R:G L:S r:PNGDIOUSY
# Rotated and rotated back: the colouring holds again, and so do the strict checks.
seed rb rotate-and-back i:DBFACEG L:D R:F i:H r:AD
