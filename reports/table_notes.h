// The sentences the notes of the tables share: what the indices are, with the works they come
// from, how the verdict reads, the rotation toward a target and the chance test after it.
// Each appends to a note, its statistical symbols in italics.
#pragma once

#include <cstdint>
#include <string>

#include "reports/paper_table.h"
#include "solutions/verdict.h"

namespace tandelo::reports {

// "Loadings of .30 or more in size (the salience cut-off) are in bold. ", without the words in
// parentheses when `what` is empty.
void NoteSalient(RichText& note, double cutoff, int decimals, std::string_view what = "the salience cut-off");

// The verdict in a table's cell: "equal", "fair" (for fair similarity, as NoteIndices says),
// "not similar".
std::string_view VerdictWord(solutions::Verdict verdict);

// rc (Tucker, 1951), the chi-square with its p (Fisher, 1921) when computed, s (Cattell &
// Baggaley, 1960) when shown, and the verdict's bands (Lorenzo-Seva & ten Berge, 2006).
void NoteIndices(RichText& note, bool chiSquare, bool s);

// The orthogonal Procrustes rotation toward `target` (Schönemann, 1966) and the caution after
// it (Paunonen, 1997).
void NoteProcrustes(RichText& note, std::string_view rotated, std::string_view target);

// "(b + 1) / (K + 1), where b of K = 999", for a share of random orders.
void NoteShareOfOrders(RichText& note, std::uint64_t permutations);

// The permuted p of the chance test after rotation (McCrae et al., 1996), from K row orders.
void NotePermutations(RichText& note, std::uint64_t permutations, std::string_view rows, std::string_view target);

// A figure as the note writes it beside the table's: a cut-off, a threshold; with as many
// decimals as it was given and at least `decimals`, no leading zero.
std::string NoteFigure(double value, int decimals);

}  // namespace tandelo::reports
