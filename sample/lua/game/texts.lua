-- Another language brings its own copy of this file.
return {
    needsName = "请输入名号",
    connecting = "正在连接……",
    unreachable = "无法连接服务器",
    refused = "密码不对",
    sceneMissing = "场景下载失败，请稍后再试",
    welcome = "欢迎 [smile] 何不去%s看看？",
    places = { village = "桃溪村", summit = "凌云峰" },
    qualities = { "精致", "均衡", "流畅" },
    gems = { "翡翠", "玛瑙", "青金石", "琥珀", "紫晶" },
    townsfolk = {
        Elder = "老村长",
        Smith = "铁匠",
        Herbalist = "采药人",
        Fisher = "渔夫",
        Boatman = "船夫",
        Monk = "和尚",
        Scholar = "书生",
        Potter = "陶匠",
        Cook = "厨娘",
        Embroiderer = "绣娘",
    },
}
