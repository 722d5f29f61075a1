"""A WebSocket server that shares no code with ours. It prints its port; the path of a request chooses what it does.

    websocket_peer.py [CERTIFICATE KEY]
"""

import asyncio
import ssl
import struct
import sys

import websockets


def frame(payload):
    return struct.pack("<I", len(payload)) + payload


async def split(socket):
    stream = frame(b"\x01\x00first") + frame(b"\x02\x00second") + frame(b"\x03\x00" + b"x" * 150_000)
    await socket.send(stream[:13])
    await socket.send("text is dropped")
    await socket.send([stream[13:15], stream[15:40], stream[40:]])  # One message in three fragments.


async def echo(socket):
    async for message in socket:
        await socket.send(message)


async def serve(socket):
    _, action, *arguments = socket.path.split("/")
    if action == "split":
        await split(socket)
    elif action == "close":
        await socket.close(int(arguments[0]), "farewell")
    elif action == "kick":
        # Many frames in one message, a last word, and the end, all before the client has delivered much.
        count = int(arguments[0])
        await socket.send(b"".join(frame(b"\x07\x00" + str(index).encode()) for index in range(count)))
        await socket.send(frame(b"\x09\x00kicked"))
        await socket.close(1000, "kicked")
    elif action == "abort":
        socket.transport.abort()
    elif action == "oversized":
        await socket.send(b"\xff\xff\xff\xff")
    elif action == "flood":
        # Many small messages, as fast as the client takes them.
        for index in range(int(arguments[0])):
            await socket.send(frame(b"\x07\x00" + str(index).encode()))
    elif action == "deaf":
        # Never reads, so that the client's messages pile up.
        socket.transport.pause_reading()
        await asyncio.sleep(3600)
    elif action == "huge":
        await socket.send(bytes(64 * 1024 * 1024 + 5))  # One message above the limit, whatever frames it holds.
    try:
        await echo(socket)
    except websockets.ConnectionClosed:
        pass


async def main():
    tls = None
    if len(sys.argv) > 1:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(*sys.argv[1:])
    async with websockets.serve(serve, "127.0.0.1", 0, ssl=tls) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await asyncio.Future()


asyncio.run(main())
