import { generateEslintConfig } from '@companion-module/tools/eslint/config.mjs'

const config = await generateEslintConfig({})

export default [
	...config,
	// Node 18's test runner is marked experimental, but does all the tests ask of it.
	{ files: ['test/**/*.js'], rules: { 'n/no-unsupported-features/node-builtins': 'off' } },
]
