# Thin wrapper around the CMake build.
#   make run    build the interpreter alone (no test framework) and start it
#   make test   build and run every test, plain and under the sanitizers
#   make install [PREFIX=/usr/local]  install the interpreter and its manual pages
#   make bench  build the interpreter and time the benchmarks (bench/*.lisp)
#   make compare  the same side by side with the Lisp systems installed
#   make fuzz   build the fuzzing harnesses and fuzz each for FUZZ_SECONDS (180)
#   make valgrind  run the transcript cases under valgrind
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 180
# A worker may touch 2 GB for a hungry input: at most eight of them.
FUZZ_JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 8 ] && n=8; echo $$n)
PREFIX ?= /usr/local

.PHONY: all build interpreter run install test test-plain test-sanitize bench compare clean \
  fuzz fuzz-build valgrind

all: build

build:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTANPOPO_TESTS=ON > /dev/null
	@cmake --build build -j $(JOBS)

# The interpreter alone, quietly: only warnings and errors are shown.
interpreter:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTANPOPO_TESTS=OFF > /dev/null
	@cmake --build build -j $(JOBS) --target tanpopo > /dev/null

# What the build needs is installed first when missing (as root), or named.
run:
	@sh .ci/needs build
	@$(MAKE) --no-print-directory interpreter
	@./build/tanpopo

install: interpreter
	cmake --install build --prefix "$(PREFIX)"

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANPOPO_SANITIZE=ON > /dev/null
	@cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

test: test-plain test-sanitize

bench: interpreter
	@PEERS= ./bench/compare.sh build

# apt-get install picolisp clisp ecl sbcl hyperfine time: see bench/compare.sh.
compare: interpreter
	@./bench/compare.sh build

# libFuzzer over the whole pipeline, from typed text to printed value.  The
# corpus grows in build-fuzz/corpus from the transcript cases' inputs and the
# seeds; inputs that make it fail land in build-fuzz/crashes.  Copy each one
# into tests/fuzz/regressions once it is fixed.  A grown corpus is run in
# full before the time limit is looked at: remove it for a short run.
fuzz-build:
	@cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ > /dev/null
	@cmake --build build-fuzz -j $(JOBS)

FUZZ_FLAGS = -max_total_time=$(FUZZ_SECONDS) -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) \
  -max_len=20480 -timeout=120 -rss_limit_mb=8192 -print_final_stats=1 \
  -dict=$(CURDIR)/tests/fuzz/tanpopo.dict -artifact_prefix=$(CURDIR)/build-fuzz/crashes/

# Each setting fuzzes for FUZZ_SECONDS, the single-byte one first.  The
# workers' logs (with their final counts) stay in build-fuzz/logs and
# build-fuzz/logs-sjis.
fuzz: build fuzz-build
	@mkdir -p build-fuzz/corpus build-fuzz/corpus-sjis build-fuzz/seeds build-fuzz/crashes \
	  build-fuzz/logs build-fuzz/logs-sjis
	@./build/tests/transcript_runner --extract-inputs build-fuzz/seeds tests/transcripts/*.t \
	  tests/transcripts_sjis/*.t
	@cp tests/fuzz/seeds/* build-fuzz/seeds/
	@find tests/fuzz/regressions -type f ! -name '.*' -exec cp {} build-fuzz/seeds/ \;
	cd build-fuzz/logs && $(CURDIR)/build-fuzz/tanpopo_fuzz $(FUZZ_FLAGS) \
	  $(CURDIR)/build-fuzz/corpus $(CURDIR)/build-fuzz/seeds
	cd build-fuzz/logs-sjis && $(CURDIR)/build-fuzz/tanpopo_fuzz_sjis $(FUZZ_FLAGS) \
	  $(CURDIR)/build-fuzz/corpus-sjis $(CURDIR)/build-fuzz/seeds
	@tests/fuzz/check_crashes.sh build-fuzz/crashes

# The transcript cases with the program under valgrind: no invalid access and
# no definite leak.  Cases marked native-only are skipped.
VALGRIND = valgrind --quiet --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite --show-leak-kinds=definite
# (The interpreter linked dynamically: valgrind cannot follow the allocator
# of the C library that build/tanpopo may have linked in.)
valgrind: build
	@cmake --build build -j $(JOBS) --target tanpopo-dynamic
	@ls tests/transcripts/*.t | xargs -P $(JOBS) -I{} \
	  ./build/tests/transcript_runner build/tanpopo-dynamic {} --wrap "$(VALGRIND)"
	@ls tests/transcripts_sjis/*.t | xargs -P $(JOBS) -I{} \
	  ./build/tests/transcript_runner build/tanpopo-sjis {} --banner "tanpopo Kotorin vesion2.21" \
	  --wrap "$(VALGRIND)"

clean:
	rm -rf build build-sanitize build-fuzz
