#pragma once
// Room on the heap for the rows of a table file about to be read.
//
// The rows' texts are allocated one by one from the C library's heap. On a
// fresh heap every 4 KB page they fill is a page fault, and page faults cost
// far more than the reading itself (on a busy machine, 40 times the whole
// read): loading a 100 MB table set touches about 160 MB of new heap. Before
// a table is read, the loader makes sure that the free top of the heap can
// hold what the file will turn into and asks the system to back that room
// with huge pages, so that filling it takes one fault per 2 MB.
#include <cstdint>

// Prepares the heap for a file of `fileBytes`. Does nothing where the heap is
// not the C library's own (sanitizer builds, other allocators).
void QmPrepareHeapForTable(std::uint64_t fileBytes);

// Ends the huge-page advice once the tables are read. The advised room the
// rows did not fill stays the heap's free top, and the rest of the program
// grows into it afterwards: a few bytes there would fault in a whole 2 MB
// page (a long play session's resident memory jumped by 2 MB for 160 KB of
// heap). The pages the rows fill stay as they are.
void QmSettleHeapAfterTables();
