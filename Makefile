# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

SOAK_MINUTES ?= 30

.PHONY: all deps build run test asan soak package package-check clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build
	@scripts/run-pelgrin build/dev/bin/Pelgrin

test: build
	@ctest --preset dev -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The soak run of the real program under the sanitizers (see the README).
soak: deps
	@cmake --preset asan -DPELGRIN_BUILD_SOAK=ON >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target pelgrin_soak
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  build/asan/bin/pelgrin_soak --minutes $(SOAK_MINUTES)

# The Debian packages (debian/, dpkg-buildpackage) in build/package/, and their check:
# lintian clean, and the program runs from the unpacked packages.
package: deps
	@JOBS=$(JOBS) scripts/build-packages

package-check: package
	@scripts/check-packages build/package

clean:
	rm -rf build
