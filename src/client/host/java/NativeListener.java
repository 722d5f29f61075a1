package com.korbelt.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/** Implements any listener interface by handing its calls to the native client. A host application ships this class. */
public final class NativeListener implements InvocationHandler {
    private final long id;

    private NativeListener(long id) {
        this.id = id;
    }

    static Object create(Class<?> listenerInterface, long id) {
        Class<?>[] interfaces = {listenerInterface};
        return Proxy.newProxyInstance(listenerInterface.getClassLoader(), interfaces, new NativeListener(id));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] arguments) throws ReflectiveOperationException {
        if (method.getDeclaringClass() == Object.class) {
            return method.getName().equals("equals") ? proxy == arguments[0] : method.invoke(this);
        }
        post(id, method.getName(), arguments == null ? new Object[0] : arguments);
        return null;
    }

    private static native void post(long id, String method, Object[] arguments);
}
