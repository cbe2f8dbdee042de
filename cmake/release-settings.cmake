# Values for the release build only (shipped to players). A package made on
# a machine that must keep to loopback passes
# -DNEROVA_RELEASE_PROBE_ADDRESS=127.0.0.1.
set(NEROVA_RELEASE_PROBE_ADDRESS "1.1.1.1" CACHE STRING "IPv4 address the release build's latency probe pings")
set(NEROVA_LATENCY_PROBE_ADDRESS "${NEROVA_RELEASE_PROBE_ADDRESS}" CACHE STRING "IPv4 address the latency probe pings" FORCE)
set(NEROVA_ALLOW_AUTOMATION OFF CACHE BOOL "Let WebDriver drive the window when NEROVA_AUTOMATION=1" FORCE)
