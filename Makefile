# Thin wrapper around the CMake build.
#   make run    build and start the interpreter
#   make test   build and run every test, plain and under the sanitizers
#   make bench  build and run the benchmarks
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test test-plain test-sanitize bench clean

all: build

build:
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
	@cmake --build build -j $(JOBS)

run: build
	@./build/tanpopo

test-plain: build
	cd build && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANPOPO_SANITIZE=ON > /dev/null
	@cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

test: test-plain test-sanitize

bench: build
	@cmake --build build -j $(JOBS) --target bench
	@./bench/run.sh build

clean:
	rm -rf build build-sanitize
