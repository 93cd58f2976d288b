// What the help pages read from the service and send to it.
