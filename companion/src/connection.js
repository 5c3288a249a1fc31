// The one link to the timer: a WebSocket to /ws that receives the state object
// every time it changes, and carries the buttons' commands back. It never
// polls; when the timer goes away it tries again with a growing wait.
//
// The control token travels in the upgrade's Authorization header, so the
// server treats the connection as the operator's from the start. No Origin
// header is sent: the server takes requests without one as coming from a
// program rather than from a web page.

const { EventEmitter } = require('node:events')
const WebSocket = require('ws')
const { InstanceStatus } = require('@companion-module/base')
const { reconnectDelay, retryAfterMs } = require('./backoff')

const MAX_MESSAGE_BYTES = 1024 * 1024

/**
 * The address of the timer's WebSocket; IPv6 literals go in brackets.
 * @param {string} host
 * @param {number} port
 */
function webSocketUrl(host, port) {
	const name = host.includes(':') && !host.startsWith('[') ? `[${host}]` : host
	return `ws://${name}:${port}/ws`
}

/** True for an answer that says the token was not accepted. */
function refusesToken(answer) {
	return !answer.ok && typeof answer.error === 'string' && /token/i.test(answer.error)
}

/**
 * Events:
 *  - 'state' (state): the timer's state object, as the server pushed it; null
 *    when the connection is lost, so that no button goes on showing a run
 *    that may have ended
 *  - 'status' (status, message): an InstanceStatus value and a text for the operator
 *  - 'log' (level, message)
 */
class HoravoxConnection extends EventEmitter {
	#options
	#socket = null
	#stopped = true
	#failures = 0
	#retryTimer = null
	#heartbeatTimer = null
	#awaitingPong = false
	#nextId = 1
	#pending = new Map()
	#state = null
	#status = InstanceStatus.Disconnected
	#statusMessage = null
	#closeReason = ''
	#minimumWaitMs = 0
	#refusedAtDoor = false // the last upgrade got an HTTP error whose status says more than "failed"

	/**
	 * @param {object} options
	 * @param {string} options.host
	 * @param {number} options.port
	 * @param {string} options.token
	 * @param {number} [options.initialDelayMs] first wait before a retry
	 * @param {number} [options.maxDelayMs] longest wait between retries
	 * @param {number} [options.commandTimeoutMs] how long a command waits for its answer
	 * @param {number} [options.heartbeatMs] how often the link is checked with a ping
	 */
	constructor(options) {
		super()
		this.#options = {
			initialDelayMs: 1000,
			maxDelayMs: 30000,
			commandTimeoutMs: 5000,
			heartbeatMs: 10000,
			...options,
		}
	}

	get url() {
		return webSocketUrl(this.#options.host, this.#options.port)
	}
	/** The last state the timer pushed, or null before the first one. */
	get state() {
		return this.#state
	}
	get status() {
		return this.#status
	}
	get connected() {
		return this.#socket !== null && this.#socket.readyState === WebSocket.OPEN
	}

	/** New settings (host, port, token, ...); they apply from the next start(). */
	configure(options) {
		this.#options = { ...this.#options, ...options }
	}

	start() {
		if (!this.#stopped) return
		this.#stopped = false
		this.#failures = 0
		this.#open()
	}

	stop() {
		this.#stopped = true
		clearTimeout(this.#retryTimer)
		this.#retryTimer = null
		const socket = this.#socket
		this.#dropSocket(new Error('the connection was closed'))
		if (socket) socket.terminate()
		this.#setStatus(InstanceStatus.Disconnected)
	}

	/**
	 * Sends a command and resolves with the timer's answer, {ok, error}. Rejects
	 * when there is no connection or no answer comes in time.
	 * @param {string} cmd the command's name, as the server's command table has it
	 * @param {object} [args] its argument, e.g. {stage: 3}
	 */
	send(cmd, args = {}) {
		if (!this.connected) return Promise.reject(new Error('not connected to the timer'))
		const id = this.#nextId++
		const message = JSON.stringify({ ...args, cmd, id })
		return new Promise((resolve, reject) => {
			const timer = setTimeout(() => {
				this.#pending.delete(id)
				reject(new Error(`no answer to "${cmd}" from the timer`))
			}, this.#options.commandTimeoutMs)
			this.#pending.set(id, { resolve, reject, timer })
			this.#socket.send(message, (error) => {
				if (!error) return
				clearTimeout(timer)
				this.#pending.delete(id)
				reject(error)
			})
		}).then((answer) => {
			if (refusesToken(answer)) this.#setStatus(InstanceStatus.AuthenticationFailure, answer.error)
			return answer
		})
	}

	#open() {
		this.#setStatus(InstanceStatus.Connecting)
		this.#closeReason = ''
		this.#minimumWaitMs = 0
		this.#refusedAtDoor = false
		const headers = {}
		if (this.#options.token) headers.Authorization = `Bearer ${this.#options.token}`
		let socket
		try {
			socket = new WebSocket(this.url, {
				headers,
				handshakeTimeout: 5000,
				perMessageDeflate: false,
				followRedirects: false,
				maxPayload: MAX_MESSAGE_BYTES,
			})
		} catch (error) {
			// A host that makes no URL: retrying will not help.
			this.#setStatus(InstanceStatus.BadConfig, `cannot use the address ${this.url}: ${error.message}`)
			return
		}
		this.#socket = socket
		socket.on('open', () => this.#opened(socket))
		socket.on('message', (data, isBinary) => {
			if (!isBinary) this.#receive(data.toString('utf8'))
		})
		socket.on('pong', () => {
			this.#awaitingPong = false
		})
		socket.on('unexpected-response', (_request, response) => this.#refused(socket, response))
		socket.on('error', (error) => {
			if (!this.#closeReason) this.#closeReason = error.message
		})
		socket.on('close', () => this.#closed(socket))
	}

	// The server answered the upgrade with an HTTP error instead of a WebSocket.
	#refused(socket, response) {
		const code = response.statusCode
		response.resume()
		this.#refusedAtDoor = [401, 403, 421, 429].includes(code)
		if (code === 401 || code === 403) {
			this.#closeReason = 'the timer refused the token'
			this.#setStatus(InstanceStatus.AuthenticationFailure, this.#closeReason)
		} else if (code === 429) {
			this.#closeReason = 'the timer asks to wait after wrong tokens'
			this.#setStatus(InstanceStatus.AuthenticationFailure, this.#closeReason)
		} else if (code === 421) {
			// The timer only answers to its own names and addresses (a guard against DNS rebinding).
			this.#closeReason = `the timer does not answer to the name "${this.#options.host}": use its IP address`
			this.#setStatus(InstanceStatus.BadConfig, this.#closeReason)
		} else {
			this.#closeReason = `the timer answered ${code} ${response.statusMessage ?? ''}`.trim()
		}
		this.#minimumWaitMs = retryAfterMs(response.headers['retry-after'])
		// Asking again at once would not help, and wrong tokens are slowed down anyway.
		if (this.#refusedAtDoor) this.#failures = Math.max(this.#failures, 3)
		socket.terminate()
	}

	async #opened(socket) {
		this.#failures = 0
		this.#startHeartbeat(socket)
		this.emit('log', 'info', `connected to ${this.url}`)
		if (!this.#options.token) {
			this.#setStatus(InstanceStatus.BadConfig, 'no token: the timer is shown, but the buttons cannot control it')
			return
		}
		// Stage 0 is refused whatever the run's state, after the token is checked
		// and before anything happens: a free look at whether the token works.
		try {
			const answer = await this.send('stage', { stage: 0 })
			if (socket !== this.#socket) return
			if (refusesToken(answer)) return
			this.#setStatus(InstanceStatus.Ok)
		} catch (error) {
			if (socket === this.#socket)
				this.#setStatus(InstanceStatus.UnknownWarning, `the token could not be checked: ${error.message}`)
		}
	}

	#receive(text) {
		this.#awaitingPong = false
		let message
		try {
			message = JSON.parse(text)
		} catch {
			this.emit('log', 'debug', 'the timer sent something that is not JSON')
			return
		}
		if (message === null || typeof message !== 'object' || Array.isArray(message)) return
		if (typeof message.ok === 'boolean') {
			const waiting = this.#pending.get(message.id)
			if (!waiting) return
			this.#pending.delete(message.id)
			clearTimeout(waiting.timer)
			waiting.resolve({ ok: message.ok, error: typeof message.error === 'string' ? message.error : '' })
			return
		}
		if (typeof message.state === 'string') {
			this.#state = message
			this.emit('state', message)
		}
	}

	#closed(socket) {
		if (socket !== this.#socket) return
		this.#dropSocket(new Error('the connection to the timer was lost'))
		if (this.#stopped) return
		const waitMs = Math.max(
			this.#minimumWaitMs,
			reconnectDelay(this.#failures, { initialMs: this.#options.initialDelayMs, maxMs: this.#options.maxDelayMs }),
		)
		this.#failures++
		const why = this.#closeReason || 'the connection was closed'
		if (!this.#refusedAtDoor)
			this.#setStatus(InstanceStatus.ConnectionFailure, `${why}; trying again in ${Math.ceil(waitMs / 1000)} s`)
		this.emit('log', 'debug', `${why}; next attempt in ${waitMs} ms`)
		this.#retryTimer = setTimeout(() => {
			this.#retryTimer = null
			if (!this.#stopped) this.#open()
		}, waitMs)
	}

	// A link that died without a close (a cable pulled, a machine asleep) is
	// noticed by a ping that gets no pong before the next one is due.
	#startHeartbeat(socket) {
		this.#awaitingPong = false
		clearInterval(this.#heartbeatTimer)
		this.#heartbeatTimer = setInterval(() => {
			if (this.#awaitingPong) {
				this.#closeReason = 'the timer stopped answering'
				socket.terminate()
				return
			}
			this.#awaitingPong = true
			socket.ping()
		}, this.#options.heartbeatMs)
	}

	#dropSocket(error) {
		clearInterval(this.#heartbeatTimer)
		this.#heartbeatTimer = null
		this.#socket = null
		if (this.#state !== null) {
			this.#state = null
			this.emit('state', null)
		}
		for (const waiting of this.#pending.values()) {
			clearTimeout(waiting.timer)
			waiting.reject(error)
		}
		this.#pending.clear()
	}

	#setStatus(status, message = null) {
		if (status === this.#status && message === this.#statusMessage) return
		this.#status = status
		this.#statusMessage = message
		this.emit('status', status, message)
	}
}

module.exports = { HoravoxConnection, webSocketUrl }
