// The page's local storage; a web view that refuses storage still gets a
// working interface, with the built-in lists and nothing kept.

import type { StorageLike } from '../shared/persistence';

export function pageStorage(): StorageLike {
  try {
    return window.localStorage;
  } catch {
    const values = new Map<string, string>();
    return { getItem: (key) => values.get(key) ?? null, setItem: (key, value) => void values.set(key, value) };
  }
}
