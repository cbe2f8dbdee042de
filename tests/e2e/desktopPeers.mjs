// Real desktop services for end-to-end journeys: a private system bus and
// session bus (dbus-daemon) with python3-dbusmock's polkit template,
// Debian's power-profiles-daemon (with its fake driver, which offers
// "performance") and gamemoded. `stop()` ends and waits for every process.

import { spawn, spawnSync } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { waitFor } from './harness.mjs';

const busConfig = fileURLToPath(new URL('../fixtures/dbus/private-bus.conf', import.meta.url));

function startBus(processes) {
  const bus = spawn('dbus-daemon', [`--config-file=${busConfig}`, '--nofork', '--print-address'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  processes.push(bus);
  return new Promise((resolve, reject) => {
    createInterface({ input: bus.stdout }).once('line', resolve);
    bus.once('error', reject);
  });
}

function gdbus(env, args) {
  return spawnSync('gdbus', args, { env, encoding: 'utf8' });
}

function nameOwned(env, bus, name) {
  const result = gdbus(env, ['call', bus, '-d', 'org.freedesktop.DBus', '-o', '/org/freedesktop/DBus', '-m',
    'org.freedesktop.DBus.NameHasOwner', name]);
  return result.stdout.includes('true');
}

// `powerProfiles` and `gameMode` false leave that service out (the buses stay).
export async function startDesktopPeers({ powerProfiles = true, gameMode = true } = {}) {
  const processes = [];
  const env = { ...process.env };
  env.DBUS_SYSTEM_BUS_ADDRESS = await startBus(processes);
  env.DBUS_SESSION_BUS_ADDRESS = await startBus(processes);
  const start = (argv, extra = {}) => {
    processes.push(spawn(argv[0], argv.slice(1), { env: { ...env, ...extra }, stdio: 'ignore' }));
  };
  const stop = async () => {
    for (const child of processes.reverse()) {
      if (child.exitCode === null && child.signalCode === null) {
        const ended = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await ended;
      }
    }
  };
  try {
    start(['/usr/bin/python3', '-m', 'dbusmock', '--system', '--template', 'polkitd']);
    await waitFor(() => nameOwned(env, '--system', 'org.freedesktop.PolicyKit1'), { what: 'the polkit mock' });
    gdbus(env, ['call', '--system', '-d', 'org.freedesktop.PolicyKit1', '-o', '/org/freedesktop/PolicyKit1/Authority',
      '-m', 'org.freedesktop.DBus.Mock.SetAllowed', "['net.hadess.PowerProfiles.hold-profile']"]);
    if (powerProfiles) {
      start(['/usr/libexec/power-profiles-daemon'], { POWER_PROFILE_DAEMON_FAKE_DRIVER: '1' });
      await waitFor(() => nameOwned(env, '--system', 'net.hadess.PowerProfiles'), { what: 'power-profiles-daemon' });
    }
    if (gameMode) {
      start(['gamemoded']);
      await waitFor(() => nameOwned(env, '--session', 'com.feralinteractive.GameMode'), { what: 'gamemoded' });
    }
  } catch (error) {
    await stop();
    throw error;
  }

  const property = (bus, name, path, iface, prop) =>
    gdbus(env, ['call', bus, '-d', name, '-o', path, '-m', 'org.freedesktop.DBus.Properties.Get', iface, prop]).stdout;
  return {
    busEnv: { DBUS_SYSTEM_BUS_ADDRESS: env.DBUS_SYSTEM_BUS_ADDRESS, DBUS_SESSION_BUS_ADDRESS: env.DBUS_SESSION_BUS_ADDRESS },
    activeProfile: () =>
      /'(\w[\w-]*)'/.exec(property('--system', 'net.hadess.PowerProfiles', '/net/hadess/PowerProfiles',
        'net.hadess.PowerProfiles', 'ActiveProfile'))?.[1] ?? '',
    holds: () => property('--system', 'net.hadess.PowerProfiles', '/net/hadess/PowerProfiles',
      'net.hadess.PowerProfiles', 'ActiveProfileHolds'),
    gameModeClients: () =>
      Number(/<(-?\d+)>/.exec(property('--session', 'com.feralinteractive.GameMode', '/com/feralinteractive/GameMode',
        'com.feralinteractive.GameMode', 'ClientCount'))?.[1] ?? -1),
    stop,
  };
}
