// Lint rules of the interface: the recommended sets of ESLint, typescript-eslint
// and React's hook rules, and the layers of src/. `npm run lint` allows no
// warning.
import { readdirSync } from 'node:fs';
import js from '@eslint/js';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import { defineConfig, globalIgnores } from 'eslint/config';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The interface's layers: app/ composes the features; a feature imports
// shared/ only, never another feature or app/; shared/ imports nothing above
// it. Only tests reach for src/testing/. Every folder of src/features/ is a
// feature, so a new one is fenced in from the start.
const features = readdirSync(new URL('./src/features', import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name);

const layerZones = [
  ...features.map((feature) => ({
    target: `./src/features/${feature}`,
    from: './src/features',
    except: [`./${feature}`],
    message: 'A feature imports shared/ only: what two features use belongs in shared/, or app/ hands it down',
  })),
  { target: './src/features', from: './src/app', message: 'A feature never imports app/: app/ composes the features' },
  {
    target: './src/shared',
    from: ['./src/app', './src/features'],
    message: 'shared/ is the ground floor: it imports neither app/ nor a feature',
  },
];

// Host calls live in shared/host/, one module per host concept: everything
// else subscribes to its hooks or calls its operations.
const hostCallMessage = 'Only shared/host/ calls the host: use its hook or operation for this concept';
const hostCallsOutsideHost = {
  files: ['src/**/*.{ts,tsx}'],
  ignores: ['**/*.test.{ts,tsx}', 'src/shared/host/**', 'src/testing/**'],
  rules: {
    'no-restricted-syntax': [
      'error',
      { selector: "CallExpression[callee.name='invoke']", message: hostCallMessage },
      { selector: "CallExpression[callee.property.name='invoke']", message: hostCallMessage },
    ],
  },
};

const testingZone = {
  target: ['./src/app', './src/features', './src/shared'],
  from: './src/testing',
  message: 'Only tests use src/testing/',
};

export default defineConfig([
  globalIgnores(['dist/', 'public/game-covers/', 'scripts/fixtures/']),
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { 'import-x': importX },
    settings: {
      'import-x/extensions': ['.ts', '.tsx', '.js', '.mjs'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.mjs', '.json'] })],
    },
    rules: {
      'import-x/no-restricted-paths': ['error', { zones: layerZones }],
      // Type imports count too: a circle of types is still a circle.
      'import-x/no-cycle': ['error', { includeTypes: true }],
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['**/*.test.{ts,tsx}'],
    rules: {
      'import-x/no-restricted-paths': ['error', { zones: [...layerZones, testingZone] }],
    },
  },
  hostCallsOutsideHost,
  {
    files: ['**/*.{js,mjs}', 'vite.config.ts'],
    extends: [js.configs.recommended],
    languageOptions: { globals: globals.node },
  },
  {
    // Plain scripts the page loads as they are.
    files: ['public/**/*.js'],
    languageOptions: { globals: globals.browser },
  },
]);
