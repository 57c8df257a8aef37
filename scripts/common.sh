# Shared by scripts/run and scripts/test: installs what is missing and builds.
# shellcheck shell=bash
root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# packages_of SET...: the packages of the named sets of scripts/packages.txt ("run", "test").
packages_of() {
    local sets=" $* "
    awk -v sets="$sets" '/^[[:space:]]*(#|$)/ { next } /^\[/ { set = substr($1, 2, length($1) - 2); next }
                         index(sets, " " set " ") { print $1 }' "$root_dir/scripts/packages.txt"
}

# install_missing_packages SET...: installs what is missing of those sets.
install_missing_packages() {
    local wanted missing=()
    wanted=$(packages_of "$@")
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=
    if [ "$(id -u)" != 0 ]; then
        command -v sudo >/dev/null || { echo "Root rights are needed to install: ${missing[*]}" >&2; return 1; }
        sudo=sudo
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build_project BUILD_TYPE FOLDER [CMAKE ARGS...]: configures when the folder is new or the arguments changed,
# builds into build/FOLDER, sets BUILD_DIR.
build_project() {
    local type=$1 dir="$root_dir/build/$2"
    shift 2
    mkdir -p "$dir"
    local wanted="$type $*"
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/configure.args" 2>/dev/null)" != "$wanted" ]; then
        local launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$root_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >"$dir/configure.log" 2>&1 ||
            { cat "$dir/configure.log" >&2; return 1; }
        echo "$wanted" >"$dir/configure.args"
    fi
    # Paths below the source folder go to ccache relative, so builds in other folders share its objects.
    CCACHE_BASEDIR=$root_dir cmake --build "$dir" -- -j"$(nproc)" >"$dir/build.log" 2>&1 ||
        { cat "$dir/build.log" >&2; return 1; }
    BUILD_DIR=$dir
}
