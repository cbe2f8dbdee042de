import { readFileSync } from 'node:fs';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The invitation link is a build setting; CMake passes it in.
const inviteUrl = process.env.NEROVA_COMMUNITY_INVITE_URL ?? 'https://discord.gg/nerova';

// The product's identity has one home, at the top of the repository.
const product = JSON.parse(readFileSync(new URL('../product.json', import.meta.url), 'utf8')) as { version: string };

export default defineConfig({
  plugins: [react()],
  define: {
    __NEROVA_COMMUNITY_INVITE_URL__: JSON.stringify(inviteUrl),
    __NEROVA_PRODUCT_VERSION__: JSON.stringify(product.version),
  },
  server: { host: '127.0.0.1', port: 1421, strictPort: true },
  build: { outDir: 'dist', emptyOutDir: true, assetsInlineLimit: 0 },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
  },
});
