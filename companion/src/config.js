// The connection's settings: where the timer listens and its control token.
// Both are on the timer's 远程 (remote) settings page.

const DEFAULT_PORT = 4040
const MIN_TOKEN_LENGTH = 16

function configFields() {
	return [
		{
			type: 'static-text',
			id: 'info',
			width: 12,
			label: 'Horavox',
			value:
				'Turn on remote control on the 远程 page of the timer’s settings (设置), then copy its address and token here.',
		},
		{
			type: 'textinput',
			id: 'host',
			label: 'Timer address (name or IP)',
			width: 8,
			default: '127.0.0.1',
			required: true,
		},
		{
			type: 'number',
			id: 'port',
			label: 'Port',
			width: 4,
			default: DEFAULT_PORT,
			min: 1,
			max: 65535,
			required: true,
		},
		{
			type: 'secret-text',
			id: 'token',
			label: 'Token (16 characters or more)',
			width: 12,
			default: '',
			regex: `/^.{${MIN_TOKEN_LENGTH},}$/`,
		},
	]
}

/**
 * The settings as the connection needs them, or the reason they cannot be used.
 * @returns {{host: string, port: number, token: string} | {problem: string}}
 */
function connectionSettings(config, secrets) {
	const host = String(config?.host ?? '').trim()
	const port = Number(config?.port)
	const token = String(secrets?.token ?? '').trim()
	if (!host) return { problem: 'no timer address' }
	if (/[\s/?#@]/.test(host)) return { problem: `"${host}" is no host name or address` }
	if (!Number.isInteger(port) || port < 1 || port > 65535) return { problem: 'the port is a number from 1 to 65535' }
	return { host, port, token }
}

module.exports = { configFields, connectionSettings, DEFAULT_PORT, MIN_TOKEN_LENGTH }
