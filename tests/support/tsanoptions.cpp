// Linked into every test executable of a ThreadSanitizer build (KINORA_TSAN): the options its
// runs need, also when TSAN_OPTIONS is not given (what TSAN_OPTIONS sets wins).
// - suppressions: tests/sanitizers/tsan.supp (Qt's own internals only; see there).
// - history_size=7: a longer access history, so that the earlier access of a report gets its
//   stack back. Suppressions are matched on the stacks of both accesses; with the default
//   history the earlier stack was often lost (Qt's teardown of a connection reaching the object
//   at its other end, under Qt's connection lock), and such a report then escaped the
//   suppression that names it.

extern "C" __attribute__((visibility("default"))) const char* __tsan_default_options() {
    return "suppressions=" KINORA_TSAN_SUPPRESSIONS ":history_size=7";
}
