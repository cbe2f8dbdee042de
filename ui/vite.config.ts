import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';

// The invitation link is a build setting; CMake passes it in.
const inviteUrl = process.env.NEROVA_COMMUNITY_INVITE_URL ?? 'https://discord.gg/nerova';

// The product's identity has one home, at the top of the repository.
const product = JSON.parse(readFileSync(new URL('../product.json', import.meta.url), 'utf8')) as { version: string };

const fromHere = (path: string) => fileURLToPath(new URL(path, import.meta.url));

// The interface is written against React's API and runs on Preact's
// compatibility layer: the same components for a third of the script. Tests
// run on the same runtime as the program.
const reactOnPreact = [
  { find: /^react$/, replacement: 'preact/compat' },
  { find: /^react-dom$/, replacement: 'preact/compat' },
  { find: /^react-dom\/client$/, replacement: 'preact/compat/client' },
  { find: /^react-dom\/test-utils$/, replacement: 'preact/test-utils' },
  { find: /^react\/jsx-runtime$/, replacement: 'preact/jsx-runtime' },
  { find: /^react\/jsx-dev-runtime$/, replacement: 'preact/jsx-dev-runtime' },
];

// The page loads only its own files and runs no inline script: a value
// planted in local storage cannot make it reach a server. Only the built page
// carries it, as the development server injects inline scripts of its own.
const contentPolicy = [
  "default-src 'self'",
  "script-src 'self'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data:",
  "font-src 'self'",
  "connect-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const securityPolicy: Plugin = {
  name: 'nerova-security-policy',
  apply: 'build',
  transformIndexHtml: () => [
    {
      tag: 'meta',
      attrs: { 'http-equiv': 'Content-Security-Policy', content: contentPolicy },
      injectTo: 'head-prepend',
    },
  ],
};

// The first screen is drawn at build time by React's own server renderer
// (scripts/first-screen.mjs), so that build keeps React; the page hydrates
// the markup on Preact.
export default defineConfig(({ isSsrBuild }) => ({
  // React's fast refresh cannot patch Preact components: the development
  // server reloads the page on an edit instead.
  plugins: [react({ refreshExclude: /./ }), securityPolicy],
  resolve: { alias: isSsrBuild ? [] : reactOnPreact },
  define: {
    __NEROVA_COMMUNITY_INVITE_URL__: JSON.stringify(inviteUrl),
    __NEROVA_PRODUCT_VERSION__: JSON.stringify(product.version),
  },
  server: { host: '127.0.0.1', port: 1421, strictPort: true },
  build: { outDir: 'dist', emptyOutDir: true, assetsInlineLimit: 0 },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    // Style sheets are empty in tests, except those a test reads as text.
    css: { include: [/\.css\?raw$/] },
    // Libraries that import React go through the aliases above too; under
    // Node their CommonJS builds would load React itself, so their module
    // builds are named.
    server: { deps: { inline: [/@testing-library/, /lucide-react/] } },
    alias: [
      {
        find: /^@testing-library\/react$/,
        replacement: fromHere('node_modules/@testing-library/react/dist/@testing-library/react.esm.js'),
      },
      { find: /^lucide-react$/, replacement: fromHere('node_modules/lucide-react/dist/esm/lucide-react.mjs') },
    ],
  },
}));
