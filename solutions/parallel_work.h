// Numbered pieces of work spread over threads, for the many-group comparison and the test
// after rotation. Each piece writes only its own result, so what is computed never depends on
// how many threads ran it or in what order they finished; progress and cancelling stay on the
// calling thread.
#pragma once

#include <cstddef>
#include <functional>

namespace tandelo::solutions {

// The threads to use for `asked`: the processor's count when 0, and never more than there
// are pieces of work (at least 1).
unsigned ThreadsFor(unsigned asked, std::size_t pieces);

// Runs work(0) to work(count - 1), each once, on ThreadsFor(threads, count) threads; with one
// thread on the calling thread itself, so that a build without threads (a browser) needs none.
// `report`, when given, hears on the calling thread how many pieces are done, at the start,
// after pieces finish (at least every few hundredths of a second while any run) and at the
// end; when it returns false no new piece starts, the running ones finish, and Cancelled is
// thrown. An exception thrown by a piece stops the run the same way and is thrown again here.
void RunPieces(std::size_t count, unsigned threads, const std::function<void(std::size_t piece)>& work,
               const std::function<bool(std::size_t done)>& report = {});

}  // namespace tandelo::solutions
