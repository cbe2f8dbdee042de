import { describe, expect, it } from 'vitest';
import { commandArgKinds } from './bridge';
import commandMap from './commandMap.json';

const argKinds = ['string', 'boolean', 'object', 'number', 'array'];

describe('commandMap.json', () => {
  it('has the shape the host-side comparison reads', () => {
    expect(Object.keys(commandMap)).toEqual(['commands']);
    for (const [name, entry] of Object.entries(commandMap.commands)) {
      expect(name).toMatch(/^[a-z_]+$/);
      expect(Object.keys(entry)).toEqual(['args']);
      for (const arg of entry.args) {
        expect(arg).toHaveLength(2);
        expect(typeof arg[0]).toBe('string');
        expect(argKinds).toContain(arg[1]);
      }
    }
  });

  it('names the commands bridge.ts types, in the same order', () => {
    expect(Object.keys(commandArgKinds)).toEqual(Object.keys(commandMap.commands));
  });

  it.each(Object.entries(commandMap.commands))('%s takes the keys and kinds bridge.ts sends', (name, entry) => {
    const sent = Object.entries(commandArgKinds[name as keyof typeof commandArgKinds]);
    expect(sent).toEqual(entry.args);
  });
});
