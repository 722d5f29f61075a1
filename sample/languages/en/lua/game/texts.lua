return {
    needsName = "Please give a name",
    connecting = "Connecting...",
    unreachable = "The server does not answer",
    refused = "That is not the password",
    welcome = "Welcome [smile] Why not see %s?",
    places = { village = "Peach Brook", summit = "Cloud Peak" },
    qualities = { "Fine", "Balanced", "Fast" },
    gems = { "Jade", "Agate", "Lapis", "Amber", "Amethyst" },
    townsfolk = { Elder = "Village Elder", Smith = "Smith", Herbalist = "Herbalist" },
}
