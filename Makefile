# The commands of the README. Each installs the packages that are missing first.
.PHONY: play test install

# Where `make install` puts the game: your own prefix unless you name another
# (PREFIX=/usr/local as root for every user of the machine).
PREFIX ?= $(HOME)/.local

play:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	./build/release/app/ridgefire

test:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

install:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	cmake --install build/release --prefix "$(PREFIX)"
