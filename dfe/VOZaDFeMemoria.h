#pragma once
// VOZaDFeMemoria: how the process keeps the memory it frees.

// Keeps freed memory with the process from the first call on: a document
// signed (a tree of some hundred kB) or a report prepared (some MB of
// elements for a long DANFE) is freed again at once, and handing that
// memory back to the system after every document, to fault it in again at
// the next one, costs more than the work itself.  Up to 32 MiB of freed
// memory stay with the process; blocks up to 16 MiB come from the heap, as
// the allocator's own adjustment would set after such a block.
void ReterMemoriaLiberada();
