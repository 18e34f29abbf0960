# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and test of QZTessavo. Every target installs what is missing first.
BUILD_DIR ?= build
SAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Where `make install` puts the program; DESTDIR, when set, is put before it (staged installs).
PREFIX ?= /usr/local

.PHONY: all deps configure build run test test-asan bench package install uninstall clean format

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/qztessavo $(FILE)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

test-asan: deps
	cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSAVO_SANITIZE=ON -DTESSAVO_BENCH=OFF
	cmake --build $(SAN_DIR) -j $(JOBS)
	scripts/test-sanitizers $(SAN_DIR) $(JOBS)

bench: build
	$(BUILD_DIR)/bench/run-bench.sh $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

# make install PREFIX=/usr DESTDIR=/tmp/radice: the files go under /tmp/radice/usr. The list of
# what was installed, DESTDIR included (CMake's manifest leaves it out), is kept for
# `make uninstall`: the tests' own installs write CMake's manifest again.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	sed 's|^|$(DESTDIR)|' $(BUILD_DIR)/install_manifest.txt > $(BUILD_DIR)/installati.txt

# Removes what the last `make install` from this build put in place, then its own folders.
uninstall:
	@test -f $(BUILD_DIR)/installati.txt || \
	  { echo "Nessuna installazione da $(BUILD_DIR): eseguire prima make install"; exit 1; }
	xargs -d '\n' rm -f -- < $(BUILD_DIR)/installati.txt
	sed -n '/\/qztessavo\//s|/[^/]*$$||p' $(BUILD_DIR)/installati.txt | sort -ru | \
	  while read -r cartella; do [ ! -d "$$cartella" ] || rmdir --ignore-fail-on-non-empty "$$cartella"; done
	rm -f $(BUILD_DIR)/installati.txt

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR)
