# Values for the release build only (shipped to players).
set(NEROVA_LATENCY_PROBE_ADDRESS "1.1.1.1" CACHE STRING "IPv4 address the latency probe pings" FORCE)
set(NEROVA_ALLOW_AUTOMATION OFF CACHE BOOL "Let WebDriver drive the window when NEROVA_AUTOMATION=1" FORCE)
