import { cleanup } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import PerformancePage from '../features/performance/PerformancePage';
import { noHostCalls } from '../testing/fakeShell';
import { renderWithShell } from '../testing/renderWithShell';

// The performance page's style sheet comes with the page's code, after the
// first screen's sheet; in that sheet it used to come before the settings
// page's, the boost overlay's, the theme's and the shell's. A rule of it
// that ties with one of theirs on the same element would now win where it
// used to lose, and the page would look different.
const sheets = import.meta.glob<string>(
  [
    '../features/performance/performance.css',
    '../features/settings/settings.css',
    '../features/boost/boost.css',
    '../shared/theme.css',
    './shell.css',
  ],
  { query: '?raw', import: 'default', eager: true },
);
const sheet = (file: string) => Object.entries(sheets).find(([path]) => path.endsWith(`/${file}`))![1];

interface Rule {
  selector: string;
  properties: Set<string>;
}

// Flat rules, media blocks opened; keyframe steps are dropped with the
// selectors no element can match.
function rulesOf(css: string): Rule[] {
  const text = css.replace(/\/\*[\s\S]*?\*\//g, '');
  const rules: Rule[] = [];
  for (const [, head, body] of text.matchAll(/([^{}]+)\{([^{}]*)\}/g)) {
    const selectorText = head.slice(head.lastIndexOf('{') + 1).trim();
    const properties = new Set(
      body
        .split(';')
        .map((declaration) => declaration.split(':')[0].trim())
        .filter(Boolean),
    );
    for (const selector of selectorText.split(',').map((part) => part.trim())) {
      if (/^(from|to|\d+%)$/.test(selector)) continue;
      rules.push({ selector, properties });
    }
  }
  return rules;
}

// Ids, then classes, attributes and pseudo-classes, then elements.
function specificity(selector: string): number {
  const ids = selector.match(/#[\w-]+/g)?.length ?? 0;
  const classes = selector.match(/\.[\w-]+|\[[^\]]*\]|:(?!:)[\w-]+/g)?.length ?? 0;
  const elements = selector.replace(/[.#:][\w-]+|\[[^\]]*\]/g, ' ').match(/[a-z][\w-]*/gi)?.length ?? 0;
  return ids * 10000 + classes * 100 + elements;
}

const matches = (element: Element, selector: string) => {
  try {
    return element.matches(selector);
  } catch {
    return false; // pseudo-elements: no element matches them
  }
};

afterEach(cleanup);

describe('the performance page style sheet loaded last', () => {
  it('ties with no rule of the sheets it used to come before', () => {
    renderWithShell([PerformancePage], noHostCalls());
    const own = rulesOf(sheet('performance.css'));
    const before = ['settings.css', 'boost.css', 'theme.css', 'shell.css'].flatMap((name) => rulesOf(sheet(name)));
    const page = document.querySelector('.page-analytics')!;
    expect(page).toBeTruthy();
    const ties: string[] = [];
    for (const element of [page, ...page.querySelectorAll('*')]) {
      for (const rule of own.filter((candidate) => matches(element, candidate.selector))) {
        for (const other of before) {
          if (specificity(other.selector) !== specificity(rule.selector) || !matches(element, other.selector)) continue;
          const shared = [...rule.properties].filter((property) => other.properties.has(property));
          if (shared.length) ties.push(`${rule.selector} / ${other.selector}: ${shared.join(', ')}`);
        }
      }
    }
    expect(ties).toEqual([]);
  });
});
