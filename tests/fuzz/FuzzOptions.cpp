// Linked into the libFuzzer targets only. In the sanitized clang build the sanitizer runtime
// is a shared library (the plug-ins, linked with --no-undefined, resolve their
// instrumentation against it), and libFuzzer brings its C++ library in before it among the
// program's libraries. That library defines none of the functions the runtime intercepts, so
// the runtime's check of the order is turned off.
extern "C" const char* __asan_default_options() { return "verify_asan_link_order=0"; }
