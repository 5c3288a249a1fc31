// Changes to stored buttons between versions of this module; none yet.
module.exports = []
