# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and test of QZTessavo. Every target installs what is missing first: what the
# editor needs for `make run`, the test tools as well for the targets that test or package.
BUILD_DIR ?= build
SAN_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Where `make install` puts the program; DESTDIR, when set, is put before it (staged installs).
PREFIX ?= /usr/local
# The groups of scripts/install-deps; the targets below that test or package widen them, and
# the targets they depend on follow.
DEPS = editor
VERSION = $(shell sed -n 's/^project(QZTessavo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DIST_DIR = $(BUILD_DIR)/dist
# Shell quoting of FILE, so that a name with spaces or quotes reaches the editor whole.
quoted_file = '$(subst ','\'',$(FILE))'

.PHONY: all deps configure build run test test-asan bench package deb dist install uninstall \
        clean format

all: build

test test-asan bench package deb dist: DEPS = editor test

deps:
	scripts/install-deps $(DEPS)

# The project's own builds turn warnings into errors; a distribution's build decides for itself.
configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAVO_WERROR=ON \
	  $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/qztessavo $(if $(FILE),-- $(quoted_file))

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

test-asan: deps
	cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSAVO_SANITIZE=ON \
	  -DTESSAVO_BENCH=OFF -DTESSAVO_WERROR=ON
	cmake --build $(SAN_DIR) -j $(JOBS)
	scripts/test-sanitizers $(SAN_DIR) $(JOBS)

bench: build
	$(BUILD_DIR)/bench/run-bench.sh $(BUILD_DIR)

# The quick package of the build tree, made with CPack.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The source tarball of the last commit, named for the version, and its release notes (the
# version's entry in NEWS).
dist: deps
	scripts/make-dist $(DIST_DIR)

# Debian's source package and binary packages (the program and its -dbgsym), built with
# dpkg-buildpackage from the source tarball, in $(DIST_DIR).
deb: dist
	scripts/build-deb $(DIST_DIR)/qztessavo-$(VERSION).tar.gz $(DIST_DIR)

# make install PREFIX=/usr DESTDIR=/tmp/radice: the files go under /tmp/radice/usr. The lists
# of the files installed and of the folders the install made are kept in the build folder.
install: build
	DESTDIR="$(DESTDIR)" scripts/install-tree install $(BUILD_DIR) "$(PREFIX)"

# Removes what the last `make install` from this build put in place, and the folders it made.
uninstall:
	scripts/install-tree uninstall $(BUILD_DIR)

format:
	scripts/install-deps format
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR)
