# The two commands of the README. Both install what is missing first.
.PHONY: play test

play:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@echo "make play: the window and the menus are not built yet; running the headless loop on the empty scene"
	./build/release/app/ridgefire --headless --scene Empty --frames 600

test:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
