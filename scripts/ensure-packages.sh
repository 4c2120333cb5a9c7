# Sourced by the set-up scripts: installs the Debian packages named when their commands or
# files are missing. Each argument is "package:test", where test is a command name or a path.
ensure_packages() {
    local missing=() entry pkg probe
    for entry in "$@"; do
        pkg=${entry%%:*}
        probe=${entry#*:}
        if [[ $probe == /* ]]; then
            [[ -e $probe ]] || missing+=("$pkg")
        else
            command -v "$probe" >/dev/null 2>&1 || missing+=("$pkg")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}" >&2
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What the native build and its tests need.
ensure_native_build() {
    ensure_packages cmake:cmake make:make g++:g++ \
        libgtest-dev:/usr/include/gtest/gtest.h libgmock-dev:/usr/include/gmock/gmock.h
}

# What the Windows program's cross-build and its end-to-end tests under Wine need: mingw-w64,
# 64-bit Wine with its fonts, a virtual X screen, and ImageMagick for the screenshot.
ensure_wine_build() {
    ensure_packages g++-mingw-w64-x86-64:x86_64-w64-mingw32-g++ \
        wine:/usr/bin/wine wine64:/usr/lib/wine/wine64 fonts-wine:/usr/share/wine/fonts/tahoma.ttf \
        xvfb:xvfb-run xauth:xauth imagemagick:/usr/bin/import-im6.q16 python3:python3
}

# What the sanitizer build and the fuzz targets need: clang, and its runtimes for
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer, which come in one package apart
# from the compiler (libclang-rt-dev names the one for the default clang).
ensure_sanitizer_build() {
    ensure_packages clang:clang++
    local runtimes
    runtimes="$(clang++ -print-resource-dir)/lib/linux"
    ensure_packages "libclang-rt-dev:$runtimes/libclang_rt.asan-$(uname -m).a" \
        "libclang-rt-dev:$runtimes/libclang_rt.fuzzer-$(uname -m).a"
}
