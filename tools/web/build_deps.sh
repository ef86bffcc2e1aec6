#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Box2D, Bullet, SQLite) from Debian's own
# source packages with emscripten, into build/web-deps/prefix. Emscripten's ports download
# their sources, so they are not used. Each library is built once: a stamp in the prefix marks
# it done. The machine's apt configuration is left alone: the deb-src list and apt's state
# live under build/web-deps/apt.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${MOXEL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export EM_CACHE="${EM_CACHE:-$root/build/em-cache}"
# Debian's emscripten ships its system libraries prebuilt in a frozen cache; a writable copy
# lets emscripten add what a build needs beyond them.
export EM_FROZEN_CACHE=""
# Emscripten's JavaScript tools need Debian's node modules (acorn), also under another node.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ]; then
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi
mkdir -p "$deps/src" "$prefix/stamps"

apt_dir="$deps/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::Status=/var/lib/dpkg/status")

fetch_sources() {
  [ -f "$apt_dir/updated" ] && return 0
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -q
  touch "$apt_dir/updated"
}

# source PACKAGE: unpacks Debian's source package once; prints its folder.
source_dir() {
  local pkg="$1"
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n1)
  if [ -z "$dir" ]; then
    fetch_sources >&2
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source -q "$pkg" >&2)
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n1)
  fi
  echo "$dir"
}

done_already() { [ -f "$prefix/stamps/$1" ]; }
mark_done() { touch "$prefix/stamps/$1"; }

cmake_lib() {
  local name="$1" src="$2"
  shift 2
  local bdir="$deps/build/$name"
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$bdir" -j "$jobs"
  cmake --install "$bdir" >/dev/null
}

if ! done_already sdl2; then
  src=$(source_dir libsdl2)
  # Threads stay off: the page runs without shared memory, and the audio callback is called
  # from the browser's own audio thread.
  cmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  mark_done sdl2
fi

if ! done_already box2d; then
  src=$(source_dir box2d)
  cmake_lib box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  mark_done box2d
fi

if ! done_already bullet; then
  src=$(source_dir bullet)
  bdir="$deps/build/bullet"
  # Only the collision, dynamics and linear-math libraries: the game needs no more of Bullet.
  emcmake cmake -S "$src" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF >/dev/null
  cmake --build "$bdir" -j "$jobs" --target BulletCollision BulletDynamics LinearMath
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/bullet"
  for lib in BulletCollision BulletDynamics LinearMath; do
    cp "$(find "$bdir" -name "lib$lib.a" | head -n1)" "$prefix/lib/"
  done
  (cd "$src/src" && find . -maxdepth 1 -name '*.h' -exec cp {} "$prefix/include/bullet/" \; &&
    find BulletCollision BulletDynamics LinearMath -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
Name: bullet
Description: Bullet's collision, dynamics and linear math, for the browser
Version: $(dpkg-parsechangelog -l "$src/debian/changelog" -S Version | sed 's/[+~-].*//')
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
PC
  mark_done bullet
fi

if ! done_already sqlite3; then
  src=$(source_dir sqlite3)
  # The amalgamation alone: one C file, no threads, no loadable extensions.
  bdir="$deps/build/sqlite3"
  mkdir -p "$bdir" "$prefix/include" "$prefix/lib"
  amalg=$(find "$src" -name sqlite3.c -path '*' | head -n1)
  if [ -z "$amalg" ]; then
    (cd "$src" && ./configure --quiet >/dev/null && make sqlite3.c >/dev/null)
    amalg="$src/sqlite3.c"
  fi
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$amalg" -o "$bdir/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$bdir/sqlite3.o"
  cp "$(dirname "$amalg")/sqlite3.h" "$(dirname "$amalg")/sqlite3ext.h" "$prefix/include/"
  mark_done sqlite3
fi
echo "web-deps: $prefix"
