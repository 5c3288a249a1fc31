// The Companion module for the Horavox stage timer.

const { InstanceBase, InstanceStatus, runEntrypoint } = require('@companion-module/base')
const { HoravoxConnection } = require('./connection')
const { attachInstance } = require('./instance')
const { configFields, connectionSettings } = require('./config')
const UpgradeScripts = require('./upgrades')

class HoravoxInstance extends InstanceBase {
	#connection = new HoravoxConnection({ host: '127.0.0.1', port: 4040, token: '' })

	async init(config, _isFirstInit, secrets) {
		attachInstance(this, this.#connection)
		this.#connect(config, secrets)
	}

	async configUpdated(config, secrets) {
		this.#connect(config, secrets)
	}

	async destroy() {
		this.#connection.removeAllListeners() // nothing more goes to Companion once it has let the instance go
		this.#connection.stop()
	}

	getConfigFields() {
		return configFields()
	}

	#connect(config, secrets) {
		this.#connection.stop()
		const settings = connectionSettings(config, secrets)
		if ('problem' in settings) {
			this.updateStatus(InstanceStatus.BadConfig, settings.problem)
			return
		}
		this.#connection.configure(settings)
		this.#connection.start()
	}
}

runEntrypoint(HoravoxInstance, UpgradeScripts)
