// The real timer for the tests: a private Xvfb, a copy of the binary in a
// fresh folder with its own js.ini that turns remote control on, on
// 127.0.0.1 and a free port. Everything waits for a condition with a
// deadline, never for a fixed time.

const { spawn } = require('node:child_process')
const fs = require('node:fs')
const http = require('node:http')
const net = require('node:net')
const os = require('node:os')
const path = require('node:path')

const BINARY = process.env.HORAVOX_BINARY ?? ''

/** Polls `check` every 100 ms until it returns something truthy; throws after `timeoutMs`. */
async function waitFor(what, check, timeoutMs = 15000) {
	const deadline = Date.now() + timeoutMs
	for (;;) {
		const result = await check()
		if (result) return result
		if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`)
		await new Promise((resolve) => setTimeout(resolve, 100))
	}
}

function freePort() {
	return new Promise((resolve, reject) => {
		const server = net.createServer()
		server.once('error', reject)
		server.listen(0, '127.0.0.1', () => {
			const { port } = server.address()
			server.close(() => resolve(port))
		})
	})
}

function exited(child) {
	return child.exitCode !== null || child.signalCode !== null
}
function ended(child) {
	return exited(child) ? Promise.resolve() : new Promise((resolve) => child.once('exit', resolve))
}
async function stopProcess(child, timeoutMs = 5000) {
	if (!child || exited(child)) return
	child.kill('SIGTERM')
	const timer = setTimeout(() => child.kill('SIGKILL'), timeoutMs)
	await ended(child)
	clearTimeout(timer)
}

/** GET on the timer's HTTP side; resolves with {status, body} or null when nothing answers. */
function httpGet(port, urlPath, headers = {}) {
	return new Promise((resolve) => {
		const request = http.get({ host: '127.0.0.1', port, path: urlPath, headers, timeout: 2000 }, (response) => {
			let body = ''
			response.setEncoding('utf8')
			response.on('data', (chunk) => (body += chunk))
			response.on('end', () => resolve({ status: response.statusCode, body }))
		})
		request.on('timeout', () => request.destroy())
		request.on('error', () => resolve(null))
	})
}

class HoravoxServer {
	dir = fs.mkdtempSync(path.join(os.tmpdir(), 'horavox-companion.'))
	port = 0
	token = 'companion-test-0123456789abcdef'
	#xvfb = null
	#app = null
	#display = ''

	/**
	 * Starts Xvfb and the timer with a js.ini whose [REMOTE] section is on.
	 * @param {string} [extraIni] more lines for js.ini (sections and keys)
	 */
	async start(extraIni = '') {
		this.port = await freePort()
		await this.#startXvfb()
		const lines = [
			'[SYSTEM]',
			'jsMode=1',
			'ShowButtons=0',
			'[TIME]',
			'Time_H_ST1=0',
			'Time_M_ST1=10',
			'Time_S_ST1=0',
			'[REMOTE]',
			'Enabled=1',
			'Bind=127.0.0.1',
			`Port=${this.port}`,
			`Token=${this.token}`,
			extraIni,
		]
		// ASCII only: the same bytes in GBK, which the timer reads.
		fs.writeFileSync(path.join(this.dir, 'js.ini'), lines.join('\r\n') + '\r\n')
		fs.copyFileSync(BINARY, path.join(this.dir, 'horavox'))
		fs.chmodSync(path.join(this.dir, 'horavox'), 0o755)
		fs.mkdirSync(path.join(this.dir, 'run'), { mode: 0o700, recursive: true })
		await this.startApp()
	}

	async startApp() {
		const env = {
			...process.env,
			DISPLAY: this.#display,
			SDL_AUDIODRIVER: 'dummy',
			XDG_RUNTIME_DIR: path.join(this.dir, 'run'), // the single-instance lock, private to this test
		}
		delete env.QT_QPA_PLATFORM
		const log = fs.openSync(path.join(this.dir, 'app.log'), 'a')
		this.#app = spawn('./horavox', [], { cwd: this.dir, env, stdio: ['ignore', log, log] })
		fs.closeSync(log)
		await waitFor('the timer’s API', async () => (await this.state()) !== null, 30000)
	}

	/** Ends the timer (the settings and Xvfb stay for startApp()). */
	async stopApp() {
		await stopProcess(this.#app)
		this.#app = null
	}

	async stop() {
		await this.stopApp()
		await stopProcess(this.#xvfb)
		this.#xvfb = null
		fs.rmSync(this.dir, { recursive: true, force: true })
	}

	/** The state object from GET /api/state, or null when the timer does not answer. */
	async state() {
		const reply = await httpGet(this.port, '/api/state', { Authorization: `Bearer ${this.token}` })
		return reply && reply.status === 200 ? JSON.parse(reply.body) : null
	}

	appLog() {
		try {
			return fs.readFileSync(path.join(this.dir, 'app.log'), 'utf8')
		} catch {
			return ''
		}
	}

	// -displayfd lets Xvfb choose a free display and say which once it is ready.
	async #startXvfb() {
		this.#xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp', '-noreset'], {
			stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
		})
		let said = ''
		this.#xvfb.stdio[3].on('data', (chunk) => (said += chunk.toString()))
		const number = await waitFor('an Xvfb display', () => /^\d+\n/.exec(said)?.[0].trim())
		this.#display = `:${number}`
	}
}

module.exports = { BINARY, HoravoxServer, waitFor }
