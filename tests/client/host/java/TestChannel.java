package com.korbelt.channel;

import java.util.concurrent.CountDownLatch;

interface ChannelListener {
    void onLogin(String json);

    void onPayCallback(boolean succ, String json);
}

/** A channel SDK that answers each request with what it was given, on a thread of its own. */
class ChannelAgent {
    private static final ChannelAgent instance = new ChannelAgent();
    private static ChannelListener listener;

    public static ChannelAgent getInstance() {
        return instance;
    }

    public void setEventListener(ChannelListener newListener) {
        // Hosts keep listeners in collections and print them.
        if (!newListener.equals(newListener) || newListener.toString().isEmpty()) {
            throw new IllegalArgumentException("the listener is no ordinary object");
        }
        listener = newListener;
    }

    public String getChannelID() {
        return "";
    }

    public String getAgentID() {
        return null;
    }

    public void login(String json) {
        new Thread(() -> listener.onLogin(json)).start();
    }

    public void logout(String json) {
        throw new IllegalStateException("未登录");
    }

    public void pay(String json, String orderID, String productID, double amount) {
        new Thread(() -> listener.onPayCallback(true, orderID + productID + amount)).start();
    }

    /** A thread that reports logins for as long as the process lives; many wait to be delivered when this returns. */
    public void reportEnterZone(String json) throws InterruptedException {
        CountDownLatch posted = new CountDownLatch(10000);
        new Thread(() -> {
            while (true) {
                listener.onLogin(json);
                posted.countDown();
            }
        }).start();
        posted.await();
    }

    /** Four threads report a thousand logins each. */
    public void reserve(String content) {
        for (int thread = 0; thread < 4; thread++) {
            int first = thread * 1000;
            new Thread(() -> {
                for (int number = first; number < first + 1000; number++) {
                    listener.onLogin(Integer.toString(number));
                }
            }).start();
        }
    }
}
