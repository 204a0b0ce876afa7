# Emberfall: the two commands people use are `make play` and `make test`.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# Options for make play (empty: the title screen); e.g. ARGS="--stage 2".
ARGS   ?=

.PHONY: play test bench perf deps configure build install asan fuzz soak clean

play: build
	./$(BUILD)/emberfall $(ARGS)

# Labels left out of a run besides e2e (which runs under Xvfb after): make asan leaves
# out the soak runs, whose length under ASan would double CI's time.
TEST_EXCLUDE ?=
# Window tests at once on one virtual display: the long ones wait on the frame pacer
# more than they compute, so three side by side take the time of one even on two cores.
E2E_JOBS ?= 3
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE "e2e$(if $(TEST_EXCLUDE),|$(TEST_EXCLUDE))"
	@if [ -x $(BUILD)/tests/emberfall_e2e_tests ]; then \
	  cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j $(E2E_JOBS) -L e2e; \
	fi

bench: build
	./$(BUILD)/emberfall_bench $(BENCH_ARGS)

# The title in a window against glxgears: start-up, CPU, memory (scripts/perf.sh).
perf: build
	./scripts/perf.sh

deps:
	@./scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Installs the game and its assets under PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

asan:
	$(MAKE) test PRESET=asan TEST_EXCLUDE=soak

# The soak and crash-safety runs at full length: an hour of games, a thousand kills.
soak: build
	cd $(BUILD) && EMBERFALL_SOAK_SECONDS=3600 EMBERFALL_KILL_ROUNDS=1000 \
	  ctest --output-on-failure -L soak

# Every fuzz target for FUZZ_SECONDS each (the short runs in make test take a few).
FUZZ_SECONDS ?= 60
fuzz: build
	./scripts/fuzz.sh $(BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf build
