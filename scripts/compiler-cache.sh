# Sourced by the build scripts: every compiler call goes through ccache, with
# paths made relative to the checkout, so a fresh clone in another folder on
# the same machine reuses what an earlier build compiled.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD"
  # Debug builds would otherwise hash the folder they were built in.
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
fi
